/*
 * Builds a fixed-size modal box with a painted icon, the program's name, a dividing line and an OK
 * button, and runs it until it is closed. The constructor makes every control a child of the
 * dialog, so deleting the dialog frees them all. OpenAbout creates it, blocks in exec() and then
 * deletes it.
 */
#include "dialogs/about_dialog.h"

#include "dialogs/dialog_layout.h"
#include "dialogs/dialogs.h"
#include "table/small_pictures.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>

using DialogLayout::Px;
using DialogLayout::PxRect;

namespace {

// The program's icon, drawn for the box's size and the screen's ratio.
class ProgramPicture : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const int side = std::min(width(), height());
        // The icon keeps a square shape, centred in the widget: at 131 by 129 pixels it is 129
        // wide and starts at x = 1, y = 0.
        SmallPictures::ProgramIcon().paint(&p, QRect((width() - side) / 2, (height() - side) / 2, side, side));
    }
};

} // namespace

frmAbout::frmAbout(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmAbout"));
    DialogLayout::SetUpFixedDialog(this, QStringLiteral("About Tavrenne"), 6900, 4320);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    setPalette(white);
    setAutoFillBackground(true);

    Image1 = new ProgramPicture(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(PxRect(240, 240, 1965, 1935));

    Label1 = new QLabel(QStringLiteral("Tavrenne"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setTextFormat(Qt::PlainText);
    QFont title = Label1->font();
    title.setFamilies({QStringLiteral("Verdana"), title.family()});
    title.setPointSizeF(15.75);
    title.setBold(true);
    Label1->setFont(title);
    Label1->setGeometry(PxRect(2400, 360, 4215, 495));

    Line1 = new QFrame(this);
    Line1->setObjectName(QStringLiteral("Line1"));
    Line1->setFrameShape(QFrame::HLine);
    Line1->setFrameShadow(QFrame::Sunken);
    // The width is the difference of two converted edges, so the line ends at Px(6000) whatever
    // the rounding; it is two pixels high, for the sunken shading.
    Line1->setGeometry(Px(240), Px(2640) - 1, Px(6000) - Px(240), 2);

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(PxRect(5400, 3240, 1215, 375));
    QPalette button = cmdOK->palette();
    button.setColor(QPalette::Button, QColor(192, 192, 255));
    cmdOK->setPalette(button);
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);

    DialogLayout::CentreOnScreen(this, owner);
}

namespace Dialogs {

void OpenAbout(QWidget* owner)
{
    QPointer<frmAbout> dialog = new frmAbout(owner);
    dialog->exec();
    // The QPointer turns null if the dialog is destroyed while exec() runs, for instance along
    // with its owner, and deleting null does nothing.
    delete dialog.data();
}

} // namespace Dialogs
