#include "state/shell_vars.hpp"

namespace esc {

void setStartValues(ShellVars& vars) {
    vars = ShellVars{};
}

void resetvaribl(ShellVars& vars) {
    const ShellVars start;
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

}  // namespace esc
