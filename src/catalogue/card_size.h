#pragma once
// The size of a card, and so of every slot on the table, in twips.

constexpr int CardWidthTwips = 1065;
constexpr int CardHeightTwips = 1440;
