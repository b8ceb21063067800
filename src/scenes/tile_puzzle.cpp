#include "scenes/tile_puzzle.hpp"

#include <string>
#include <vector>

#include "platform/runtime/application.hpp"
#include "platform/runtime/debug_log.hpp"
#include "platform/runtime/tween.hpp"
#include "scenes/dial_lock.hpp"
#include "scenes/puzzles.hpp"
#include "timeline/main_timeline.hpp"
#include "state/my_var.hpp"

namespace esc {

const std::array<int, kTileCount>& tileStartFaces() {
    static const std::array<int, kTileCount> kStart = {
        1, 2, 3, 1, 2, 2, 2, 1, 1,  // row 1, m1 .. m9
        3, 1, 3, 2, 3, 1, 3, 3, 2,  // row 2
        2, 2, 1, 3, 2, 3, 1, 1, 3,  // row 3
        4, 4, 4, 4, 4, 4, 4, 4, 4,  // row 4
        1, 2, 3, 1, 2, 2, 2, 1, 1,  // beyond row 1, m37 .. m45
        4, 4, 4, 4, 4, 4, 4, 4, 4,  // beyond row 4, m46 .. m54
        3, 2, 2, 3,                 // m55 .. m58: before and after rows 2 and 3
    };
    return kStart;
}

int tileGoalFace(int tile) { return (tile - 1) / 9 + 1; }  // row 1 face 1, row 2 face 2, row 3 face 3

namespace {

// The line a shift button moves, as tile numbers in line order: the entry-side edge tile first,
// then the grid tiles in the direction of the slide, the far edge tile last. Each tile slides to
// the place of the next one (the far edge tile stays) and then shows the face of the one before.
const std::vector<int>& shiftLine(int button) {
    static const std::array<std::vector<int>, kShiftButtons> kLines = [] {
        std::array<std::vector<int>, kShiftButtons> lines;
        for (int j = 1; j <= 9; ++j) {
            lines[j - 1] = {45 + j, 27 + j, 18 + j, 9 + j, j, 36 + j};  // toward row 1
            lines[9 + j - 1] = {36 + j, j, 9 + j, 18 + j, 27 + j, 45 + j};  // toward row 4
        }
        auto row = [](int entry, int first, int step, int far) {
            std::vector<int> line{entry};
            for (int k = 0; k < 9; ++k) line.push_back(first + step * k);
            line.push_back(far);
            return line;
        };
        lines[18] = row(55, 10, 1, 57);   // `r19`: row 2 toward its 9th tile
        lines[19] = row(56, 19, 1, 58);   // `r20`: row 3 likewise
        lines[20] = row(57, 18, -1, 55);  // `r21`: row 2 toward its 1st tile
        lines[21] = row(58, 27, -1, 56);  // `r22`: row 3 likewise
        return lines;
    }();
    static const std::vector<int> kNone;
    return button >= 1 && button <= kShiftButtons ? kLines[button - 1] : kNone;
}

// The spray lock that hosts the grid: the lock frames, the grid in place of the dials.
const LockFrames& tileHostFrames() {
    static const LockFrames kHost{.className = "Symbol114_488",
                                  .solved = MyVar::puzzle,
                                  .unlock = 16,
                                  .pickUps = {{.child = "spary", .item = 49, .taken = MyVar::spary_taken}}};
    return kHost;
}

std::string tileName(int n) { return "m" + std::to_string(n); }

// A tile of the move in progress: its own place (`dx`, `dy`) and the face it shows after (`fm`).
struct MovingTile {
    ClipRef tile;
    double dx = 0, dy = 0;
    int fm = 1;
};

// The grid's working fields for the move in progress.
struct GridState {
    int Count = 0;  // tiles arrived
    int mc = 0;     // the button pressed
    std::vector<MovingTile> moving;
};

int faceOf(const Clip& grid, int n) {
    const Clip* t = grid.child(tileName(n));
    return t ? t->frame() : 0;
}

void showFace(Clip& grid, int n, int face) {
    if (Clip* t = grid.child(tileName(n))) t->stopAt(face);
}

// While tiles slide the grid, its buttons and `reset` included, takes no pointer input.
void takeInput(Clip& grid, bool on) {
    grid.takesPointer = on;
    grid.childrenTakePointer = on;
}

// `FrmGoFun`: the entry-side edge tile shows the face that wraps round from the line's far end.
void FrmGoFun(Clip& grid, int button) {
    const std::vector<int>& line = shiftLine(button);
    if (line.size() < 3) return;
    showFace(grid, line.front(), faceOf(grid, line[line.size() - 2]));
}

// `checkFun`, at every arrival: the arrivals before the last of a move still see the old faces.
void checkFun(Clip& grid) {
    for (int n = 1; n <= 27; ++n)
        if (faceOf(grid, n) != tileGoalFace(n)) return;
    if (MyVar::puzzle || !MyVar::clue1) return;
    MyVar::puzzle = true;
    MainTimeline::of(grid).part<Consumption>().cluefun();
    lockInput(grid);
    ClipRef host = grid.parent() ? grid.parent()->ref() : ClipRef{};
    grid.app().clock().after(kOpenDelayMs, [host] {
        if (auto h = host.lock()) h->playFrom(3);
    });
}

// `endFun1` (a column's 6 tiles) and `endFun2` (a row's 11): one tile has arrived.
void endFun(Clip& grid) {
    auto* s = grid.scriptState<GridState>();
    if (!s) return;
    s->Count += 1;
    takeInput(grid, true);
    if (s->Count == static_cast<int>(s->moving.size())) {
        s->Count = 0;
        for (const MovingTile& m : s->moving)
            if (auto t = m.tile.lock()) {
                t->setPosition(m.dx, m.dy);
                t->stopAt(m.fm);
            }
        FrmGoFun(grid, s->mc);
    }
    checkFun(grid);
}

// `fun2`: a press on shift button `num` starts a move of its line.
void fun2(Clip& grid, int button) {
    auto* s = grid.scriptState<GridState>();
    const std::vector<int>& line = shiftLine(button);
    if (!s || line.empty()) {
        debugLog().line("tile grid " + grid.path() + ": no move for button " + std::to_string(button));
        return;
    }
    std::vector<Clip*> tiles;
    for (int n : line) {
        Clip* t = grid.childOrLog(tileName(n));
        if (!t) return;
        tiles.push_back(t);
    }
    s->mc = button;
    FrmGoFun(grid, button);
    s->moving.clear();
    for (std::size_t k = 0; k < tiles.size(); ++k)
        s->moving.push_back({.tile = tiles[k]->ref(),
                             .dx = tiles[k]->x(),
                             .dy = tiles[k]->y(),
                             .fm = faceOf(grid, line[k == 0 ? 0 : k - 1])});
    takeInput(grid, false);
    for (std::size_t k = 0; k < tiles.size(); ++k) {
        const MovingTile& to = s->moving[k + 1 < tiles.size() ? k + 1 : k];  // the far edge tile stays
        grid.app().tweens().to(*tiles[k], {.x = to.dx, .y = to.dy}, kSlideMs, Ease::Default, [ref = grid.ref()] {
            if (auto g = ref.lock()) endFun(*g);
        });
    }
}

// `fun11`: the start layout, and every shift button armed with its number.
void fun11(Clip& grid) {
    const auto& start = tileStartFaces();
    for (int n = 1; n <= kTileCount; ++n) showFace(grid, n, start[n - 1]);
    for (int n = 1; n <= kShiftButtons; ++n) {
        Clip* button = grid.childOrLog("r" + std::to_string(n));
        if (!button) continue;
        button->setField("num", static_cast<double>(n));
        button->makePressable(PointerKind::Click, "fun2", [ref = grid.ref()](Clip& b) {
            b.app().playSound("slide");
            if (auto g = ref.lock()) fun2(*g, static_cast<int>(b.num("num")));
        });
    }
}

void gridScript(Clip& grid) {
    grid.setFrameScript(1, [](Clip& g) {
        g.stop();
        g.makeScriptState<GridState>();
        if (Clip* reset = g.childOrLog("reset"))
            reset->makePressable(PointerKind::Click, "mcc", [ref = g.ref()](Clip& cover) {
                cover.app().playSound("cover");
                if (auto gr = ref.lock()) gr->stopAt(2);
            });
        fun11(g);
    });
    // `reset` passes through here back to frame 1, which starts afresh.
    grid.setFrameScript(2, [](Clip& g) { g.stopAt(1); });
}

ClassUses gridUses() {
    ClassUses uses{.frames = {1, 2}, .children = {"reset"}};
    for (int n = 1; n <= kTileCount; ++n) uses.children.push_back(tileName(n));
    for (int n = 1; n <= kShiftButtons; ++n) uses.children.push_back("r" + std::to_string(n));
    return uses;
}

}  // namespace

void registerTilePuzzle(ScriptRegistry& registry) {
    registry.add("Symbol1copy_490", gridScript, gridUses());
    const LockFrames& host = tileHostFrames();
    registry.add(host.className, [&host](Clip& clip) { addLockFrames(clip, host, nullptr); }, lockUses(host, {}));
}

}  // namespace esc
