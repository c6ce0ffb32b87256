#pragma once
// The card faces, backs and pile markers, drawn by code: bitmaps 1-52 (faces),
// 101-116 (backs) and 201-218 (markers), each 71 x 96 logical pixels with
// pure green mask corners (back 116 excepted), drawn for the given device
// pixel ratio so that they stay sharp on high-density screens.

#include <QImage>

namespace CardPictures {

constexpr int Width = 71;
constexpr int Height = 96;

// The picture numbered `number`, drawn at devicePixelRatio (the image's size is
// 71 x 96 times the ratio, and its devicePixelRatio() is set to it). The mask
// corners are left pure green, RGB(0, 255, 0); callers make them transparent.
// Throws MissingBitmap (play/table_surface.h) for a number without a picture.
QImage Picture(int number, qreal devicePixelRatio = 1.0);

} // namespace CardPictures
