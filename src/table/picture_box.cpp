#include "table/picture_box.h"

#include "table/table_colours.h"

#include <QPainter>

PictureBox::PictureBox(QWidget* parent) : QFrame(parent) {}

void PictureBox::SetGradient(int32_t Color, int16_t Mode)
{
    m_hasGradient = true;
    m_color = Color;
    m_mode = Mode;
    m_cache = QImage();
    update();
}

QImage PictureBox::BackgroundImage() { return m_cache; }

void PictureBox::paintEvent(QPaintEvent* event) { QFrame::paintEvent(event); }

void PictureBox::changeEvent(QEvent* event) { QFrame::changeEvent(event); }
