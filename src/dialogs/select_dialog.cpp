#include "dialogs/select_dialog.h"

#include "catalogue/catalogue.h"
#include "catalogue/numeric.h"
#include "dialogs/dialog_layout.h"
#include "dialogs/dialogs.h"
#include "dialogs/game_tree.h"
#include "play/building_rules.h"
#include "play/game_flow.h"
#include "play/shuffle.h"
#include "play/scoring.h"
#include "records/settings_store.h"
#include "table/help_window.h"
#include "table/small_pictures.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QTreeWidget>

#include <algorithm>

using DialogLayout::Px;
using DialogLayout::PxRect;

namespace {

// Positions and sizes below are in twips.

QPointer<frmSelect> g_open;

// A small picture of the program's own, drawn for the screen's ratio at the
// left of its box, centred from top to bottom.
class SmallPicture : public QWidget {
public:
    SmallPicture(SmallPictures::Id id, QWidget* parent)
        : QWidget(parent)
        , m_id(id)
    {
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const qreal ratio = devicePixelRatioF();
        if (m_picture.isNull() || m_picture.devicePixelRatio() != ratio)
            m_picture = SmallPictures::Pixmap(m_id, ratio);
        // The size is in logical pixels: in a box 14 high a picture 10 high starts at 2.
        const QSizeF size = m_picture.deviceIndependentSize();
        QPainter p(this);
        p.drawPixmap(QPointF(0, (height() - size.height()) / 2), m_picture);
    }

private:
    SmallPictures::Id m_id;
    QPixmap m_picture;
};

QLabel* MakeLabel(QWidget* parent, const QString& text, bool bold)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    if (bold) {
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
    }
    return label;
}

// The player box. Its list is as wide as the widest name needs, but no
// wider than the room from the box to the dialog's right edge, and always on
// the screen: a long name is cut there and shown whole in its tool tip.
class PlayerBox : public QComboBox {
public:
    using QComboBox::QComboBox;

    void showPopup() override
    {
        QComboBox::showPopup();
        QWidget* popup = view()->window();
        const QPoint at = mapToGlobal(QPoint(0, 0));
        const int room = window()->mapToGlobal(QPoint(window()->width(), 0)).x() - at.x();
        QRect placed = popup->geometry();
        placed.setWidth(std::max(width(), std::min(placed.width(), room)));
        if (const QScreen* s = screen()) {
            const QRect area = s->availableGeometry();
            placed.moveLeft(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() + 1 - placed.width())));
        }
        popup->setGeometry(placed);
    }

protected:
    // As the box paints itself, with a name too long for it cut with "…".
    void paintEvent(QPaintEvent*) override
    {
        QStylePainter painter(this);
        painter.setPen(palette().color(QPalette::Text));
        QStyleOptionComboBox option;
        initStyleOption(&option);
        painter.drawComplexControl(QStyle::CC_ComboBox, option);
        int room = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this).width();
        if (!option.currentIcon.isNull())
            room -= option.iconSize.width() + 4;
        option.currentText = fontMetrics().elidedText(option.currentText, Qt::ElideRight, std::max(room, 0));
        painter.drawControl(QStyle::CE_ComboBoxLabel, option);
    }
};

// A card count without a deck name leaves the given text, which ShowGameInfo takes from the label
// itself.
QString DeckText(int16_t TotalCards, const QString& unchanged)
{
    const QString name = mGames::DeckName(TotalCards);
    return name.isEmpty() ? unchanged : name;
}

} // namespace

// --- PreviewPicture ---------------------------------------------------------

PreviewPicture::PreviewPicture(QWidget* parent)
    : QWidget(parent)
{
}

void PreviewPicture::Show(int16_t GameID)
{
    // Decoded straight from the resource (QPixmap's loader would keep every
    // preview seen in the pixmap cache).
    m_source = QImage(QStringLiteral(":/previews/%1.png").arg(int(GameID), 2, 10, QLatin1Char('0')));
    // An id without a picture gives a null image: m_shown is then 0 and paintEvent draws nothing.
    // Type 7 looks for 07.png, padded to two digits.
    m_shown = m_source.isNull() ? int16_t(0) : GameID;
    // Dropped so that the next paint scales the new picture rather than showing the old one.
    m_scaled = QPixmap();
    update();
}

void PreviewPicture::paintEvent(QPaintEvent*)
{
    if (m_source.isNull())
        return;
    const qreal ratio = devicePixelRatioF();
    if (m_scaled.isNull() || m_scaled.devicePixelRatio() != ratio) {
        // Scaled once to physical pixels and kept until the picture or the ratio changes. At a
        // ratio of 1.5 the 318 by 201 box needs 477 by 302.
        const QSize pixels = (QSizeF(size()) * ratio).toSize();
        QImage image = pixels == m_source.size()
                           ? m_source
                           : m_source.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        m_scaled = QPixmap::fromImage(std::move(image));
        // Without the ratio the pixmap would be drawn too large on a scaled screen and be cut off
        // by the widget.
        m_scaled.setDevicePixelRatio(ratio);
    }
    QPainter p(this);
    p.drawPixmap(0, 0, m_scaled);
}

// --- frmSelect ----------------------------------------------------------------

frmSelect::frmSelect(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmSelect"));
    // The point size that the twip layout assumes.
    DialogLayout::SetUpFixedDialog(this, QStringLiteral("Select a Game"), 8205, 5670, 8.25);

    TreeView1 = new QTreeWidget(this);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setGeometry(PxRect(120, 240, 2535, 4695));
    TreeView1->setHeaderHidden(true);
    TreeView1->setRootIsDecorated(false);
    TreeView1->setUniformRowHeights(true);
    TreeView1->setIconSize(QSize(16, 16));
    TreeView1->setEditTriggers(QAbstractItemView::NoEditTriggers);

    Picture1 = new QFrame(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setGeometry(PxRect(2760, 240, 5295, 4695));
    Picture1->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    QPalette white = Picture1->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    Picture1->setPalette(white);
    Picture1->setAutoFillBackground(true);

    lblName = MakeLabel(Picture1, QString(), true);
    lblName->setObjectName(QStringLiteral("lblName"));
    QFont nameFont = lblName->font();
    nameFont.setPointSizeF(9.75);
    lblName->setFont(nameFont);
    lblName->setGeometry(Px(240), Px(120), Picture1->width() - 2 * Px(240), Px(255) + 2);

    imgPick = new PreviewPicture(Picture1);
    imgPick->setObjectName(QStringLiteral("imgPick"));
    imgPick->setGeometry(Px(240), Px(480), 318, 201);

    const int lineTops[3] = {3720, 3960, 4200};
    for (size_t i = 0; i < Image1.size(); ++i) {
        Image1[i] = new SmallPicture(SmallPictures::Id::Arrow, Picture1);
        Image1[i]->setObjectName(QStringLiteral("Image1_%1").arg(i));
        Image1[i]->setGeometry(PxRect(240, lineTops[i], 480, 210));
    }
    Label1 = MakeLabel(Picture1, QStringLiteral("Deck :"), true);
    lblDeck = MakeLabel(Picture1, QString(), false);
    Label2 = MakeLabel(Picture1, QStringLiteral("Tableau Card Order :"), true);
    lblHomeOrder = MakeLabel(Picture1, QString(), false);
    Label3 = MakeLabel(Picture1, QStringLiteral("Card Arranging Order :"), true);
    lblGoalOrder = MakeLabel(Picture1, QString(), false);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2->setObjectName(QStringLiteral("Label2"));
    Label3->setObjectName(QStringLiteral("Label3"));
    lblDeck->setObjectName(QStringLiteral("lblDeck"));
    lblHomeOrder->setObjectName(QStringLiteral("lblHomeOrder"));
    lblGoalOrder->setObjectName(QStringLiteral("lblGoalOrder"));
    const std::array<std::pair<QLabel*, QLabel*>, 3> lines{
        {{Label1, lblDeck}, {Label2, lblHomeOrder}, {Label3, lblGoalOrder}}};
    const int valueLefts[3] = {1130, 2350, 2600};
    const int pictureWidth = SmallPictures::Pixmap(SmallPictures::Id::Arrow, 1).width();
    for (size_t i = 0; i < lines.size(); ++i) {
        // Each line is centred on its arrow and starts past the arrow's
        // picture where the picture is wider than the gap the layout leaves.
        const QRect arrow = Image1[i]->geometry();
        const int left = std::max(Px(480), arrow.left() + pictureWidth + 4);
        QLabel* caption = lines[i].first;
        const int height = caption->sizeHint().height();
        caption->setGeometry(left, arrow.center().y() - height / 2 + 1, caption->sizeHint().width(), height);
        placeValue(caption, lines[i].second, valueLefts[i]);
    }

    imcPlayer = new PlayerBox(this);
    imcPlayer->setObjectName(QStringLiteral("imcPlayer"));
    imcPlayer->setGeometry(PxRect(2760, 5160, 1815, 375));
    imcPlayer->setIconSize(QSize(16, 16));

    cmdRules = new QPushButton(QStringLiteral("Rules"), this);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdPlay = new QPushButton(QStringLiteral("Play"), this);
    cmdRules->setObjectName(QStringLiteral("cmdRules"));
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdPlay->setObjectName(QStringLiteral("cmdPlay"));
    cmdRules->setGeometry(PxRect(4800, 5160, 975, 375));
    cmdCancel->setGeometry(PxRect(5880, 5160, 975, 375));
    cmdPlay->setGeometry(PxRect(6960, 5160, 975, 375));
    cmdPlay->setDefault(true);

    // Fill the dialog, in this order.
    GameTree::Fill(TreeView1, SmallPictures::Icon(SmallPictures::Id::Document));
    widenForNames();
    const int16_t last = GameTree::LastPlayedGameID();
    if (QTreeWidgetItem* node = GameTree::NodeOf(TreeView1, last)) {
        TreeView1->setCurrentItem(node);
        TreeView1->scrollToItem(node, QAbstractItemView::PositionAtCenter);
    }
    FillPlayers();
    ShowGameInfo(last);
    SelectedGame = last;

    // Clicks and keys that move the tree's selection both show the type.
    connect(TreeView1, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* node) {
        const int16_t id = GameTree::GameIdOf(node);
        if (id == 0)
            return;
        ShowGameInfo(id);
        SelectedGame = id;
    });
    connect(imcPlayer, &QComboBox::currentIndexChanged, this, [this](int index) {
        imcPlayer->setToolTip(imcPlayer->itemData(index, Qt::ToolTipRole).toString());
        if (index >= 0)
            SelectedPlayer = int16_t(imcPlayer->itemData(index).toInt());
    });
    connect(cmdPlay, &QPushButton::clicked, this, &frmSelect::cmdPlay_Click);
    connect(cmdRules, &QPushButton::clicked, this, &frmSelect::cmdRules_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmSelect::cmdCancel_Click);

    setTabOrder(TreeView1, imcPlayer);
    setTabOrder(imcPlayer, cmdRules);
    setTabOrder(cmdRules, cmdCancel);
    setTabOrder(cmdCancel, cmdPlay);
    TreeView1->setFocus();
    DialogLayout::CentreOnScreen(this, owner);
}

frmSelect::~frmSelect() = default;

void frmSelect::widenForNames()
{
    // The longest name in full, whatever the font: the tree grows and
    // everything right of it moves over by as much.
    TreeView1->ensurePolished();
    // The cast is needed because QTreeView makes sizeHintForColumn protected. The width of a
    // scroll bar is added so that one does not cover the names.
    const int needed = static_cast<QAbstractItemView*>(TreeView1)->sizeHintForColumn(0) + 2 * TreeView1->frameWidth()
                       + TreeView1->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, TreeView1) + 2;
    const int extra = needed - TreeView1->width();
    // The tree is never narrowed: it starts at 169 pixels, so a need of 190 adds 21 and the dialog
    // grows from 547 to 568, while a need of 150 changes nothing.
    if (extra <= 0)
        return;
    TreeView1->resize(needed, TreeView1->height());
    for (QWidget* w : {static_cast<QWidget*>(Picture1), static_cast<QWidget*>(imcPlayer),
                       static_cast<QWidget*>(cmdRules), static_cast<QWidget*>(cmdCancel),
                       static_cast<QWidget*>(cmdPlay)})
        w->move(w->x() + extra, w->y());
    setFixedSize(width() + extra, height());
}

// QRect::right is the last pixel inside the caption, so 1 is added before the width of a blank.
// The value then runs to 8 pixels short of the panel's right edge.
void frmSelect::placeValue(QLabel* caption, QLabel* value, int designLeft)
{
    // At designLeft, or further right where a wider font makes `caption`
    // reach past it.
    const int left = std::max(Px(designLeft), caption->geometry().right() + 1 + caption->fontMetrics().horizontalAdvance(QLatin1Char(' ')));
    value->setGeometry(left, caption->y(), Picture1->width() - left - Px(120), caption->height());
}

void frmSelect::FillPlayers()
{
    SelectedPlayer = 1;
    const QSignalBlocker quiet(imcPlayer);
    imcPlayer->clear();
    // A current slot that is free or no number reads as the first used one,
    // so that Play never makes a free slot current.
    const PlayerSlot current = mScore::CurrentPlayerSlot();
    const QIcon head = SmallPictures::Icon(SmallPictures::Id::Player);
    int currentRow = -1;
    // Tool tips no wider than the dialog, nor than half the screen.
    const QScreen* shownOn = screen();
    const int tipWidth = shownOn ? std::min(width(), shownOn->availableGeometry().width() / 2) : width();
    for (PlayerSlot slot : mScore::UsedSlots()) {
        const QString name = Registry.GetPlayerName(slot);
        imcPlayer->addItem(head, name, int(slot));
        // The name in full, however long, as plain text.
        imcPlayer->setItemData(imcPlayer->count() - 1, DialogLayout::PlainToolTip(name, tipWidth), Qt::ToolTipRole);
        if (slot == current)
            currentRow = imcPlayer->count() - 1;
    }
    imcPlayer->setCurrentIndex(currentRow);
    imcPlayer->setToolTip(imcPlayer->itemData(currentRow, Qt::ToolTipRole).toString());
    if (currentRow >= 0)
        SelectedPlayer = current;
}

void frmSelect::ShowGameInfo(int16_t GameID) { ShowGameInfo(GameID, mGames::Definition(GameID)); }

void frmSelect::ShowGameInfo(int16_t GameID, const cGames& definition)
{
    imgPick->Show(GameID);
    lblName->setText(definition.Name());
    lblHomeOrder->setText(mFunc::OrderName(num::Saturate16(definition.Order(CellKind::Home, 0))));
    lblGoalOrder->setText(mFunc::OrderName(num::Saturate16(definition.MultiOrder())));
    lblDeck->setText(DeckText(definition.TotalCards(), lblDeck->text()));
}

void frmSelect::cmdPlay_Click()
{
    // Never inside a deal being laid out: even the new number would change it.
    if (mGen::DealInProgress())
        return;
    const int16_t id = GameTree::GameIdOf(TreeView1->currentItem());
    if (id == 0)
        return;
    // The modeless dialog can outlive a player deleted meanwhile: never make
    // a free slot current.
    if (Registry.GetPlayerName(SelectedPlayer).isEmpty())
        if (const PlayerSlot first = mScore::FirstUsedSlot())
            SelectedPlayer = first;
    hide();
    // A game is recorded for the current player, so the old one is ended before the player is
    // changed; afterwards it would count for the newly chosen one. The 0 ends it as not won, where
    // the game-won dialog passes 1.
    if (mGen::GameInProgress == -1)
        mGen::EndGame(0);
    Registry.SetCurPlayerInx(QString::number(SelectedPlayer));
    mGen::StartGame(id, mFunc::NewGameNumber());
    accept();
}

// SelectedGame is the type whose facts are on display, so the help matches the panel.
void frmSelect::cmdRules_Click() { mHelp::ShowTopic(SelectedGame, this); }

void frmSelect::cmdCancel_Click() { reject(); }

// --- entry points -------------------------------------------------------------

namespace {

// It exists once: asked for while it is open, the open one is brought forward.
bool RaiseOpen()
{
    if (!g_open)
        return false;
    g_open->raise();
    g_open->activateWindow();
    return true;
}

} // namespace

namespace Dialogs {

void OpenSelectModeless(QWidget* owner)
{
    if (RaiseOpen())
        return;
    auto* dialog = new frmSelect(owner);
    // Nothing waits for the modeless dialog, so it has to delete itself on closing.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    g_open = dialog;
    dialog->show();
}

void OpenSelectModal(QWidget* owner)
{
    // The start-up dialog still open is brought forward.
    if (RaiseOpen())
        return;
    QPointer<frmSelect> dialog = new frmSelect(owner);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Set before exec, so that a second request made while the dialog is open finds it.
    g_open = dialog.data();
    dialog->exec();
    // exec() deletes a delete-on-close dialog itself, and an owner destroyed meanwhile takes it
    // along; the guarded pointer is null by then and the delete does nothing.
    delete dialog.data();
}

QWidget* SelectDialog() { return g_open.data(); }

} // namespace Dialogs
