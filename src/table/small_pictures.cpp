#include "table/small_pictures.h"

namespace SmallPictures {
QPixmap Pixmap(Id, qreal devicePixelRatio)
{
    QPixmap p(QSize(16, 16) * devicePixelRatio);
    p.setDevicePixelRatio(devicePixelRatio);
    p.fill(Qt::gray);
    return p;
}
QIcon Icon(Id id) { return QIcon(Pixmap(id, 1)); }
QIcon ProgramIcon() { return Icon(Id::ProgramSmall); }
} // namespace SmallPictures
