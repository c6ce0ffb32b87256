#pragma once
// The card faces, backs and pile markers, drawn by code: bitmaps 1-52 (faces),
// 101-116 (backs) and 201-218 (markers), each 71 x 96 logical pixels with
// pure green mask corners (back 116 excepted), drawn for the given device
// pixel ratio so that they stay sharp on high-density screens.

#include <QImage>
#include <QSize>

namespace CardPictures {

constexpr int Width = 71;
constexpr int Height = 96;

// The picture numbered `number`, drawn at devicePixelRatio (the image's size is
// 71 x 96 times the ratio, and its devicePixelRatio() is set to it). The mask
// corners are left pure green, RGB(0, 255, 0); callers make them transparent.
// Throws MissingBitmap (play/table_surface.h) for a number without a picture.
//
// A ratio that is not a positive number is taken as 1; ratios are held to
// 0.25 ... 8. Pictures are drawn once per (number, ratio) and kept in a small
// cache (a few ratios' worth); the returned image shares the cached pixels
// until the caller changes it. The cache is locked while it is read or filled.
QImage Picture(int number, qreal devicePixelRatio = 1.0);

// The same picture drawn anew and not kept, for a caller that keeps its own
// copy (the table keeps every picture it shows as a pixmap).
QImage Draw(int number, qreal devicePixelRatio = 1.0);

// The mask colour of the corners.
constexpr QRgb MaskColor = 0xff00ff00;

// Size in device pixels of a picture drawn at devicePixelRatio: 71 x 96 times
// the ratio, rounded up.
QSize PixelSize(qreal devicePixelRatio);

// Whether device pixel (x, y) of a picture of pixelSize is masked. In card
// units (71 x 96) each corner masks three pixels, the corner itself and the
// one beside it on either edge, scaled to the picture.
bool IsMaskPixel(QSize pixelSize, int x, int y);

} // namespace CardPictures
