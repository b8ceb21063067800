/*
 * Looks up clips by path, works out where a target lies on the stage and answers queries against
 * the running application and what the front end supplies. checkExpect calls answerQuery for the
 * actual value and compareValues for the verdict, and words the message when the check fails.
 * Functions that can fail return nullopt on success and pass their result through a reference,
 * which is to be read only after success. Nothing is cached, so each answer shows the state at the
 * moment of the call.
 */
#include "platform/script/script_query.hpp"

#include "platform/runtime/application.hpp"
#include "platform/store/store.hpp"

namespace esc {

namespace {

using Error = std::optional<std::string>;

// The dot is part of the prefix, so a path of just `overlay` is looked up from the main timeline.
constexpr std::string_view kOverlayPrefix = "overlay.";

// Values other than numbers, Booleans and strings become compact JSON text, so a script can
// compare an array as text or search it with contains.
ScriptValue fromJson(const Json& j) {
    if (j.isNumber()) return j.number();
    if (j.isBoolean()) return j.boolean();
    if (j.isString()) return j.string();
    return compactJson(j);
}

// A list of numbers becomes text such as [1,2.5], with no spaces. The last std::get throws if the
// value is none of the four types handled here, so a new store type needs its own branch.
ScriptValue fromStore(const StoreValue& v) {
    if (auto* b = std::get_if<bool>(&v)) return *b;
    if (auto* d = std::get_if<double>(&v)) return *d;
    if (auto* s = std::get_if<std::string>(&v)) return *s;
    std::string s = "[";
    const auto& list = std::get<std::vector<double>>(v);
    for (std::size_t i = 0; i < list.size(); ++i) s += (i ? "," : "") + formatNumber(list[i]);
    return s + "]";
}

// Long values (the whole log, say) are cut to their end in messages.
std::string shorten(std::string s) {
    // The end is kept because the newest log lines are there; a cut text is 403 characters long
    // with its dots.
    constexpr std::size_t kMax = 400;
    if (s.size() > kMax) s = "..." + s.substr(s.size() - kMax);
    return s;
}

std::string opText(CompareOp op) {
    switch (op) {
    case CompareOp::Equal: return "==";
    case CompareOp::NotEqual: return "!=";
    case CompareOp::Less: return "<";
    case CompareOp::LessEqual: return "<=";
    case CompareOp::Greater: return ">";
    case CompareOp::GreaterEqual: return ">=";
    case CompareOp::Contains: return "contains";
    }
    return "?";
}

// Serves both clip and text queries; a text query has no property, so it must return before the
// switch.
Error clipAnswer(const ScriptQuery& q, const Application& app, ScriptValue& v) {
    const Clip* c = findTarget(app, q.arg);
    if (!c) return "there is no clip at " + q.arg;
    if (q.kind == QueryKind::Text) {
        v = c->text();
        return std::nullopt;
    }
    switch (q.property) {
    case ClipProperty::Frame: v = static_cast<double>(c->frame()); break;
    case ClipProperty::Label: v = c->label(); break;
    case ClipProperty::Visible: v = c->visible(); break;
    case ClipProperty::X: v = c->x(); break;
    case ClipProperty::Y: v = c->y(); break;
    case ClipProperty::Alpha: v = c->alpha(); break;
    }
    return std::nullopt;
}

}  // namespace

// Null when the chosen layer is absent, when no clip matches, or when the path is empty, as it is
// after removing the prefix from a bare `overlay.`.
Clip* findTarget(const Application& app, std::string_view path) {
    const bool overlay = path.starts_with(kOverlayPrefix);
    const Clip* from = overlay ? app.overlay() : app.root();
    if (overlay) path.remove_prefix(kOverlayPrefix.size());
    return from && !path.empty() ? from->findPath(path) : nullptr;
}

// A written X,Y is passed on unchecked, whatever lies there. `point` is left alone on error.
Error targetPoint(const Application& app, const ScriptTarget& target, Point& point) {
    if (target.point) {
        point = *target.point;
        return std::nullopt;
    }
    const Clip* c = findTarget(app, target.path);
    if (!c) return "no clip at " + target.path;
    // Walks from the clip up to the root, since a visible clip inside a hidden parent is not
    // shown. The message names the nearest hidden ancestor, unless the clip itself is the hidden
    // one.
    for (const Clip* a = c; a; a = a->parent())
        if (!a->visible())
            return target.path + " is not visible" + (a == c ? "" : " (" + a->path() + " is hidden)");
    const Rect b = c->stageBounds();
    if (b.empty()) return target.path + " has no visible area on the stage";
    point = b.centre();
    return std::nullopt;
}

// Works in two steps: the first switch answers what needs no running application, such as the
// store and the log, so scripts can check these after an exit. The kinds in the second switch
// dereference `app` and must stay below the null check.
Error answerQuery(const ScriptQuery& q, QuerySources& from, ScriptValue& v) {
    Application* app = from.application();
    switch (q.kind) {
    case QueryKind::StoreKey:
    case QueryKind::StoreSize: {
        Store* store = from.store();
        if (!store) return std::string("there is no store here");
        if (q.kind == QueryKind::StoreSize) {
            v = static_cast<double>(store->sizeBytes());
        } else {
            auto value = store->get(q.arg);
            // A missing key is an answer, not an error: `expect store KEY == "none"` checks that
            // nothing is saved. A saved text "none" looks the same.
            v = value ? fromStore(*value) : ScriptValue{std::string("none")};
        }
        return std::nullopt;
    }
    case QueryKind::Log: v = from.log(); return std::nullopt;
    case QueryKind::Opened: {
        auto opened = from.opened();
        if (!opened) return std::string("the opened addresses are not recorded here");
        v = *opened;
        return std::nullopt;
    }
    case QueryKind::Ad: v = from.advert(); return std::nullopt;
    case QueryKind::Sound: {
        auto heard = from.sound(q.arg);
        if (!heard) return "sound " + q.arg + " is not recorded here (played, volume, music, musicvolume, vibrations)";
        v = *heard;
        return std::nullopt;
    }
    // No application means false here, so `expect running == false` can hold after the application
    // is gone.
    case QueryKind::Running: v = app && app->running(); return std::nullopt;
    default: break;
    }
    if (!app) return std::string("the application is not running");
    const Clip* root = app->root();
    switch (q.kind) {
    case QueryKind::Var: {
        auto& var = app->inspector().var;
        // An inspector without a `var` function and a name it does not know end in the same error.
        auto value = var ? var(q.arg) : std::nullopt;
        if (!value) return "the game has no variable " + q.arg;
        v = fromJson(*value);
        return std::nullopt;
    }
    case QueryKind::Label: v = root ? root->label() : std::string(); return std::nullopt;
    case QueryKind::Frame: v = static_cast<double>(root ? root->frame() : 0); return std::nullopt;
    case QueryKind::Bar: {
        auto& bar = app->inspector().bar;
        v = bar ? bar() : std::string();
        return std::nullopt;
    }
    case QueryKind::Locked: v = app->stage().locked(); return std::nullopt;
    case QueryKind::Pointer: v = app->stage().pointerShown(); return std::nullopt;
    case QueryKind::Architecture: v = app->architecture(); return std::nullopt;
    case QueryKind::Point: {
        // Goes through targetPoint, so a hidden clip gives an error. The answer is text like
        // 10,20, to be compared with a quoted value.
        ScriptTarget target{.point = std::nullopt, .path = q.arg, .text = q.arg};
        Point p;
        if (auto e = targetPoint(*app, target, p)) return e;
        v = formatNumber(p.x) + "," + formatNumber(p.y);
        return std::nullopt;
    }
    case QueryKind::Clip:
    case QueryKind::Text: return clipAnswer(q, *app, v);
    default: return std::nullopt;  // answered above
    }
}

// With the label at b, `expect label == "a"` gives: expected label == "a", got "b". A query
// without an answer fails the check for every operator, != included.
Error checkExpect(const ScriptCommand& cmd, QuerySources& from) {
    std::string expected = "expected " + cmd.query.text + " " + opText(cmd.op) + " " + cmd.valueText;
    ScriptValue actual;
    if (auto e = answerQuery(cmd.query, from, actual)) return expected + ", but " + *e;
    if (compareValues(actual, cmd.op, cmd.value)) return std::nullopt;
    return expected + ", got " + shorten(formatValue(actual));
}

}  // namespace esc
