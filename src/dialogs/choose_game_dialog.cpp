/*
 * Asks for a game number in a modal dialog and starts a deal with it. OpenChooseGame builds the
 * dialog, whose constructor draws the preset number, and then waits in exec(). Select passes the
 * typed text through IsAcceptedNumber: accepted text goes on to mGen::StartGame and closes the
 * dialog, refused text goes to RejectNumber and leaves it open for another try. While a deal is
 * being laid out, neither opening nor selecting does anything.
 */
#include "dialogs/choose_game_dialog.h"

#include "dialogs/dialog_layout.h"
#include "dialogs/dialogs.h"
#include "play/game_flow.h"
#include "play/shuffle.h"
#include "records/settings_store.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>

using DialogLayout::PxRect;

namespace {

// Exclusive limit: 999999999999998 is the largest whole number accepted. Both are far below 2^53,
// so a double holds them exactly.
constexpr double UpperBound = 999999999999999.0;

} // namespace

frmChooseGame::frmChooseGame(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmChooseGame"));
    DialogLayout::SetUpFixedDialog(this, QStringLiteral("Select a Game Number"), 4380, 2505, 8.25);
    // Copied after SetUpFixedDialog so that the 8.25-point size is kept; the previous family stays
    // as the fallback.
    QFont tahoma = font();
    tahoma.setFamilies({QStringLiteral("Tahoma"), tahoma.family()});
    setFont(tahoma);

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(PxRect(120, 0, 4095, 2295));

    Label1 = new QLabel(QStringLiteral("Select a Game Number between\n0 and 999,999,999,999,999"), Frame1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setTextFormat(Qt::PlainText);
    Label1->setGeometry(PxRect(240, 360, 3255, 375));
    Label1->adjustSize();

    Text1 = new QLineEdit(Frame1);
    Text1->setObjectName(QStringLiteral("Text1"));
    QFont bold = Text1->font();
    bold.setBold(true);
    Text1->setFont(bold);
    // Wide enough for the longest number in bold: from under the Cancel
    // button's left edge to the Select button's right edge.
    Text1->setGeometry(PxRect(1560, 840, 3615 - 1560, 320));

    cmdCancel = new QPushButton(QStringLiteral("Cancel"), Frame1);
    cmdSelect = new QPushButton(QStringLiteral("Select"), Frame1);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdSelect->setObjectName(QStringLiteral("cmdSelect"));
    cmdCancel->setGeometry(PxRect(1560, 1440, 975, 375));
    cmdSelect->setGeometry(PxRect(2640, 1440, 975, 375));
    cmdSelect->setDefault(true);
    connect(cmdSelect, &QPushButton::clicked, this, &frmChooseGame::cmdSelect_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmChooseGame::cmdCancel_Click);
    setTabOrder(Text1, cmdCancel);
    setTabOrder(cmdCancel, cmdSelect);

    // A fresh number, all selected, so that typing replaces it.
    Text1->setText(GameNumberValue(mFunc::NewGameNumber()).Text());
    Text1->selectAll();
    Text1->setFocus();

    DialogLayout::CentreOnScreen(this, owner);
}

bool frmChooseGame::IsAcceptedNumber(const QString& text)
{
    // At least one digit is required: "5." and ".5" match, "." and "1e5" do not. A minus sign
    // matches too, so negative numbers are left to the range test.
    static const QRegularExpression plainDecimal(
        QStringLiteral("^[ \\t]*[+-]?([0-9]+(\\.[0-9]*)?|\\.[0-9]+)[ \\t]*$"));
    if (!plainDecimal.match(text).hasMatch())
        return false;
    // The value the deal uses.
    const double v = GameNumberValue::FromText(text).Value();
    return v > 0 && v < UpperBound;
}

void frmChooseGame::cmdSelect_Click()
{
    // Never inside a deal being laid out.
    if (mGen::DealInProgress())
        return;
    const QString typed = Text1->text();
    if (!IsAcceptedNumber(typed)) {
        RejectNumber();
        return;
    }
    // The dialog leaves the screen before the deal starts. A click is handled inside exec(), so
    // OpenChooseGame resumes only after StartGame has returned.
    hide();
    mGen::StartGame(Registry.LastGameID(), GameNumberValue::FromText(typed));
    accept();
}

void frmChooseGame::cmdCancel_Click() { reject(); }

void frmChooseGame::RejectNumber()
{
    QMessageBox box(QMessageBox::Information, QStringLiteral("Tavrenne"), QString::fromLatin1(RefusalText),
                    QMessageBox::Ok, this);
    box.setTextFormat(Qt::PlainText);
    box.exec();
    // The "0" is itself refused, so pressing Select again without typing brings the message back.
    Text1->setText(QStringLiteral("0"));
    Text1->selectAll();
    Text1->setFocus();
}

namespace Dialogs {

void OpenChooseGame(QWidget* owner)
{
    // The preset draws a number: never inside a deal being laid out.
    if (mGen::DealInProgress())
        return;
    // The owner may be destroyed while exec() runs and takes its child dialog with it. The
    // QPointer is then null and the delete does nothing, where a plain pointer would be deleted
    // twice.
    QPointer<frmChooseGame> dialog = new frmChooseGame(owner);
    dialog->exec();
    delete dialog.data();
}

} // namespace Dialogs
