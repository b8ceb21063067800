// The scene containers `dor1` .. `dor6`: each holds the down arrow `Down_btn` and the scene's view
// clip `dor`, and behaves as the class `Symbol136_351`.
//
// The down arrow closes the open close-up behind the fade curtain and then calls the view clip's
// zoom-out. The view clips are the scenes' code, not the shell's, so they hand their zoom-out in
// through setViewClipZoomOut when they register. Depends on the runtime and the document class.
#pragma once

#include <functional>

#include "platform/runtime/clip.hpp"

namespace esc {

// The zoom-out `endFun` of a view clip, called with the view clip `dor` of the container.
using ViewClipZoomOut = std::function<void(Clip& viewClip)>;

// Set once per process by the view-clip code's registration; it outlives every application.
void setViewClipZoomOut(ViewClipZoomOut zoomOut);

}  // namespace esc
