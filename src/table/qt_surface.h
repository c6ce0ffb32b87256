#pragma once
// The card table on screen: a fixed-size PictureBox with one child widget per
// card and marker control. Positions are kept in twips as the play logic set
// them; a widget sits at the nearest pixel (15 twips per pixel, halves to even).
//
// Painting: moves, stacking and new pictures only mark the changed areas
// dirty; RepaintTable paints and flushes those areas at once, and the event
// loop does so otherwise. Pictures come from CardPictures, with the green mask
// colour made transparent, drawn for each widget's device pixel ratio and
// cached per (number, inverted, ratio).
//
// Mouse: a card widget passes press, move and release to the listener with
// its index and the pointer inside the card in twips. Qt's implicit grab keeps
// the pressed card as the receiver of every move and of the release until the
// buttons go up, also outside the card and outside the window. Only the first
// button going down counts as a press and only the last going up as the
// release, so that a second button during a drag does not start a new pick-up.
// Marker widgets take their clicks and do nothing with them. A marker without
// a picture yet is transparent; a card without one shows its grey background.

#include "play/table_surface.h"
#include "table/picture_box.h"

#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <array>
#include <map>
#include <tuple>

namespace table_surface_detail {
class PictureWidget;
}

class QtTableSurface : public TableSurface {
public:
    // Creates the table as a child of `parent` (top-level when null). The
    // table is deleted with the surface unless its parent deleted it first.
    explicit QtTableSurface(QWidget* parent = nullptr);
    ~QtTableSurface() override;
    QtTableSurface(const QtTableSurface&) = delete;
    QtTableSurface& operator=(const QtTableSurface&) = delete;

    // The card table, 1032 x 747 pixels: its back colour until a gradient is set.
    PictureBox* table() const { return m_table; }
    // Not called: kept for the tests. The widget of a control; throws
    // std::out_of_range when it does not exist.
    QWidget* widget(ControlId id) const;

    static constexpr QRgb TableColor = 0xff004000;  // RGB(0, 64, 0)

    double Left(ControlId id) const override;
    double Top(ControlId id) const override;
    void Move(ControlId id, double left, double top) override;
    void BringToFront(ControlId id) override;
    void SetVisible(ControlId id, bool visible) override;
    bool IsVisible(ControlId id) const override;
    void CreateElement(ControlArray array, int16_t index) override;
    void DestroyElement(ControlArray array, int16_t index) override;
    int16_t CountElements(ControlArray array) const override;
    void RepaintTable() override;
    void ProcessEvents() override;
    void ShowPicture(ControlId id, int number, bool inverted) override;
    void SetCardMouseListener(CardMouseListener* listener) override { m_listener = listener; }

    CardMouseListener* listener() const { return m_listener; }
    // Bitmap `number` with the mask colour transparent, inverted when asked,
    // drawn for `devicePixelRatio`. Built once per key.
    QPixmap picture(int number, bool inverted, qreal devicePixelRatio);

private:
    using Element = table_surface_detail::PictureWidget;
    Element* makeElement(ControlArray array, int16_t index);
    Element* element(ControlId id) const;

    QPointer<PictureBox> m_table;
    std::array<std::map<int16_t, Element*>, ControlArrayCount> m_arrays;
    std::map<std::tuple<int, bool, qreal>, QPixmap> m_pictures;
    CardMouseListener* m_listener = nullptr;
};
