#pragma once
#include <cstdint>

namespace mLoad {
// The rank (Num) that an empty foundation accepts. Every load of a game
// definition sets it to 0; only the deal's foundation set-up changes it.
inline int16_t GoalBaseNum = 0;
}
