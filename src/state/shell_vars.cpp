/*
 * Puts shell variables back to their start values, forms the clock text and decides whether a
 * second of play counts, taking start values from a fresh ShellVars so that the field list stays
 * their only source.
 */
#include "state/shell_vars.hpp"

#include "state/my_var.hpp"

namespace esc {

void setStartValues(ShellVars& vars) {
    vars = ShellVars{};
}

void resetvaribl(ShellVars& vars) {
    const ShellVars start;
    // Fields are named one by one; one left out keeps its value through play again.
    vars.array = start.array;
    vars.timerunss = start.timerunss;
    vars.score = start.score;
    vars.once = start.once;
    vars.coomonboo = start.coomonboo;
    vars.abcdefgh = start.abcdefgh;
    vars.total = start.total;
    vars.min = start.min;
    vars.sec = start.sec;
}

std::string clockDigits(std::int32_t value) {
    std::string text = std::to_string(value);
    return text.size() < 2 ? "0" + text : text;
}

void setClockText(ShellVars& vars) {
    if (vars.timerunss <= 0) {
        const ShellVars start;
        vars.min = start.min;
        vars.sec = start.sec;
        return;
    }
    // Minutes are not split into hours: 6000 seconds shows as "100" and "00".
    vars.min = clockDigits(vars.timerunss / 60);
    vars.sec = clockDigits(vars.timerunss % 60);
}

bool playTickCounts(const ShellVars& vars, bool adBreakShowing) {
    return vars.gametimeStart && !vars.timedeactive && !vars.gametimePause && !MyVar::monVal &&
           !MyVar::Hint_clicked && !adBreakShowing;
}

}  // namespace esc
