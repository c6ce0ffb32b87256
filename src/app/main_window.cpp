#include "app/main_window.h"

#include "catalogue/games.h"
#include "catalogue/numeric.h"
#include "dialogs/dialogs.h"
#include "dialogs/settings_notice.h"
#include "play/card_controls.h"
#include "play/drag_drop.h"
#include "play/move_log.h"
#include "play/pile_store.h"
#include "play/scoring.h"
#include "records/settings_store.h"
#include "records/sounds.h"
#include "table/picture_box.h"
#include "table/qt_sound_output.h"
#include "table/menu_items.h"
#include "table/small_pictures.h"
#include "table/table_background.h"
#include "table/table_colours.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionMenuItem>
#include <QTimer>
#include <QToolBar>

#include <algorithm>
#include <cstring>
#include <optional>

namespace {

frmMain* g_instance = nullptr;

// Layout constants of the window, in twips.
constexpr double ToolbarStrip = 380;
constexpr double ToolbarHeight = 360;
constexpr double CentringCorrection = 20;
constexpr double RestoredInnerWidth = 10095;
constexpr double RestoredInnerHeight = 6555;

struct ButtonDef {
    const char* key;  // null: a separator
    const char* tag;
    const char* toolTip;
    SmallPictures::Id picture;
};
using SmallPictures::Id;
const ButtonDef Buttons[16] = {
    {"New", "F1", "New Game", Id::New},
    {"Select", "F2", "Select Game", Id::Select},
    {"Restart", "F4", "Restart Game", Id::Restart},
    {nullptr, nullptr, nullptr, Id::New},
    {"Autoplay", "G4", "Autoplay", Id::Autoplay},
    {nullptr, nullptr, nullptr, Id::New},
    {"Undo", "G1", "Undo", Id::Undo},
    {"Redo", "G2", "Redo", Id::Redo},
    {nullptr, nullptr, nullptr, Id::New},
    {"Back", "R2", "Replay Back", Id::Back},
    {"ReplayStop", "R6", "Replay Stop", Id::Stop},
    {"Forward", "R1", "Replay Forward", Id::Forward},
    {nullptr, nullptr, nullptr, Id::New},
    {"Statistics", "T5", "Statistics", Id::Statistics},
    {nullptr, nullptr, nullptr, Id::New},
    {"Help", "H1", "Help", Id::Help},
};

// The menus' letters in order: the first index of the item table.
constexpr char MenuLetters[] = "FGRTH";

// Where the item of code "F1", "G4" ... lies in the item table, if anywhere.
std::optional<std::pair<size_t, size_t>> ItemSlot(QChar letter, int index)
{
    const char* at = std::strchr(MenuLetters, letter.toLatin1());
    if (letter.isNull() || !at || *at == '\0' || index < 1 || index > 9)
        return std::nullopt;
    return std::pair{size_t(at - MenuLetters), size_t(index)};
}

// The fixed text at the start of each status item, and the widest value
// each is first sized for.
const char* const StatusCaptions[3] = {"Score :", "Time :", "Moves :"};
const char* const StatusWidest[3] = {"-32768", "99:59:59", "32767"};

} // namespace

StatusItem::StatusItem(QMenuBar* bar, const QString& caption, const QString& widest, QWidget* parent)
    : QWidget(parent)
    , m_bar(bar)
    , m_caption(caption)
{
    // Painted whole by paintEvent: nothing behind the item is painted first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFont(bar->font());
    const QFontMetrics metrics = fontMetrics();
    m_captionWidth = metrics.horizontalAdvance(caption);
    for (QChar c : QStringLiteral("0123456789:-"))
        m_valueCharWidth = std::max(m_valueCharWidth, metrics.horizontalAdvance(c));
    // The padding and height of a menu bar item with one line of text.
    QStyleOptionMenuItem option;
    option.initFrom(bar);
    option.menuItemType = QStyleOptionMenuItem::Normal;
    option.text = caption + widest;
    option.font = bar->font();
    const QSize text = metrics.size(Qt::TextSingleLine, option.text);
    const QSize item = bar->style()->sizeFromContents(QStyle::CT_MenuBarItem, &option, text, bar);
    m_margin = std::max(0, item.width() - text.width());
    setContentsMargins(m_margin / 2, 0, m_margin - m_margin / 2, 0);
    setFixedSize(widthFor(option.text), item.height());
}

int StatusItem::widthFor(const QString& text) const
{
    // Fixed text plus a number: computed from the widths measured once, with
    // no text layout on every tick.
    if (text.startsWith(m_caption))
        return m_margin + m_captionWidth + int(text.size() - m_caption.size()) * m_valueCharWidth;
    return m_margin + fontMetrics().horizontalAdvance(text);
}

void StatusItem::Show(const QString& text)
{
    if (text == m_text)
        return;
    m_text = text;
    if (widthFor(text) > width())
        setFixedWidth(widthFor(text));  // the one case that lays out the bar again
    // Painted now, in the tick that changed it, with no event to come back for.
    if (isVisible())
        repaint();
}

// The item as it looks with no text: the bar's empty area, drawn as if the
// whole bar lay behind the item; with the fixed text on it when `caption`.
QPixmap StatusItem::background(bool caption) const
{
    const qreal ratio = devicePixelRatioF();
    QPixmap picture(size() * ratio);
    picture.setDevicePixelRatio(ratio);
    QPainter painter(&picture);
    const QPoint at = mapTo(m_bar, QPoint(0, 0));
    QStyleOptionMenuItem area;
    area.initFrom(m_bar);
    area.menuItemType = QStyleOptionMenuItem::EmptyArea;
    area.checkType = QStyleOptionMenuItem::NotCheckable;
    area.rect = m_bar->rect();
    painter.translate(-at);
    m_bar->style()->drawControl(QStyle::CE_MenuBarEmptyArea, &area, &painter, m_bar);
    painter.translate(at);
    if (caption) {
        painter.setPen(palette().color(foregroundRole()));
        painter.setFont(font());
        painter.drawText(contentsRect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, m_caption);
    }
    return picture;
}

// One character of a value, drawn once: a value changes every second, and
// laying its text out anew each time would cost more than the rest of the
// clock's tick.
const QPixmap& StatusItem::glyph(QChar c)
{
    auto found = m_glyphs.find(c);
    if (found != m_glyphs.end())
        return found.value();
    const QFontMetrics metrics = fontMetrics();
    const qreal ratio = devicePixelRatioF();
    QPixmap picture(QSize(metrics.horizontalAdvance(c) + metrics.height() / 2, contentsRect().height()) * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setPen(palette().color(foregroundRole()));
    painter.setFont(font());
    painter.drawText(QRect(QPoint(0, 0), picture.deviceIndependentSize().toSize()),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, QString(c));
    return m_glyphs.insert(c, picture).value();
}

void StatusItem::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QString shown = text();
    const bool captioned = shown.startsWith(m_caption) && !shown.isEmpty();
    QPixmap& back = captioned ? m_captioned : m_empty;
    if (back.isNull())
        back = background(captioned);
    painter.drawPixmap(0, 0, back);
    if (shown.isEmpty())
        return;
    const QRect inner = contentsRect();
    if (!captioned) {
        painter.setPen(palette().color(foregroundRole()));
        painter.drawText(inner, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
        return;
    }
    const QFontMetrics metrics = fontMetrics();
    int x = inner.left() + m_captionWidth;
    for (qsizetype i = m_caption.size(); i < shown.size(); ++i) {
        painter.drawPixmap(x, inner.top(), glyph(shown[i]));
        x += metrics.horizontalAdvance(shown[i]);
    }
}

void StatusItem::dropPictures()
{
    m_empty = QPixmap();
    m_captioned = QPixmap();
    m_glyphs.clear();
}

void StatusItem::resizeEvent(QResizeEvent* event)
{
    dropPictures();
    QWidget::resizeEvent(event);
}

void StatusItem::moveEvent(QMoveEvent* event)
{
    dropPictures();
    QWidget::moveEvent(event);
}

void StatusItem::changeEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::PaletteChange:
    case QEvent::StyleChange:
    case QEvent::EnabledChange:
        dropPictures();
        break;
    default:
        break;
    }
    QWidget::changeEvent(event);
}

frmMain::frmMain(QWidget* parent)
    : QMainWindow(parent)
{
    g_instance = this;
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Tavrenne"));
    setWindowIcon(SmallPictures::ProgramIcon());

    tmrMain = new QTimer(this);
    tmrMain->setObjectName(QStringLiteral("tmrMain"));
    tmrMain->setInterval(100);
    tmrForward = new QTimer(this);
    tmrForward->setObjectName(QStringLiteral("tmrForward"));
    tmrForward->setInterval(500);
    tmrBackward = new QTimer(this);
    tmrBackward->setObjectName(QStringLiteral("tmrBackward"));
    tmrBackward->setInterval(500);
    tmrTime = new QTimer(this);
    tmrTime->setObjectName(QStringLiteral("tmrTime"));
    tmrTime->setInterval(1000);
    connect(tmrMain, &QTimer::timeout, this, &frmMain::tmrMain_Timer);
    connect(tmrForward, &QTimer::timeout, this, &frmMain::tmrForward_Timer);
    connect(tmrBackward, &QTimer::timeout, this, &frmMain::tmrBackward_Timer);
    connect(tmrTime, &QTimer::timeout, this, &frmMain::tmrTime_Timer);

    Client = new QWidget(this);
    Client->setObjectName(QStringLiteral("Client"));
    setCentralWidget(Client);
    Client->installEventFilter(this);
    // Input anywhere in the program, dialogs included, wakes the command timer.
    qApp->installEventFilter(this);

    PicMain = new PictureBox(Client);
    PicMain->setObjectName(QStringLiteral("PicMain"));
    PicMain->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    PicMain->setLineWidth(1);
    QtTable = new QtTableSurface(PicMain);
    QtTable->SetCardMouseListener(this);
    InstallSurface(QtTable);
    ResetTableControls();
    mGen::SetBackgroundSurfaces(PicMain, PicBack());

    buildToolbar();
    buildMenus();

    OpenGameWonDialog = [this] { Dialogs::OpenFinishGame(this); };
    InstallWindowHooks(this);

    // When not maximised the window is centred, with an inner area of
    // 10095 x 6555 twips.
    const int menuHeight = menuBar()->sizeHint().height();
    const QSize inner(TwipsToPixels(RestoredInnerWidth), TwipsToPixels(RestoredInnerHeight));
    resize(inner.width(), inner.height() + menuHeight);
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect area = screen->availableGeometry();
        move(area.center() - QPoint(width() / 2, height() / 2));
    }

    // The items' states from the start, not only from the first tick.
    mView::RefreshCommandState();
    tmrMain->start();
    tmrTime->start();
}

frmMain::~frmMain()
{
    tmrMain->stop();
    tmrTime->stop();
    tmrForward->stop();
    tmrBackward->stop();
    InstallWindowHooks(nullptr);
    mGen::SetBackgroundSurfaces(nullptr, nullptr);
    InstallSurface(nullptr);
    delete QtTable;
    QtTable = nullptr;
    if (g_instance == this)
        g_instance = nullptr;
}

frmMain* frmMain::Instance() { return g_instance; }

PictureBox* frmMain::PicBack() const { return QtTable ? QtTable->table() : nullptr; }

void frmMain::Load()
{
    mSound::LoadSounds();
    QtSound::Install();
    CurDeal = cArray();
    CurGame = cGames();
    TransLog = cTrans();
    SettingsNotice::Install(this);
    mScore::EnsureDefaultPlayer();
    // Tell the selection dialog which window owns it; it shows itself in
    // front of the main window.
    Dialogs::OpenSelectModeless(this);
}

frmMain* frmMain::ShowMain()
{
    auto* window = new frmMain;
    window->Load();
    window->showMaximized();
    return window;
}

void frmMain::buildMenus()
{
    QMenuBar* bar = menuBar();
    for (const MenuBar::MenuDef& def : MenuBar::Menus) {
        QMenu* menu = bar->addMenu(QString::fromLatin1(def.caption));
        menu->setObjectName(QString::fromLatin1(def.objectName));
        m_menus[QChar::fromLatin1(def.letter)] = menu;
    }
    for (const MenuBar::MenuItemDef& def : MenuBar::MenuItems) {
        QMenu* menu = m_menus.at(QChar::fromLatin1(def.menu));
        if (QString::fromLatin1(def.caption) == QLatin1String("-")) {
            menu->addSeparator();
            continue;
        }
        const QString code = QChar::fromLatin1(def.menu) + QString::number(def.index);
        QAction* item = menu->addAction(QString::fromLatin1(def.caption));
        item->setObjectName(QStringLiteral("m") + code);
        item->setData(code);
        item->setShortcut(def.key);
        item->setShortcutContext(Qt::WindowShortcut);
        connect(item, &QAction::triggered, this, [code] { mView::RunCommand(code); });
        const auto slot = ItemSlot(QChar::fromLatin1(def.menu), def.index);
        m_items[slot->first][slot->second] = item;
    }
    MenuItem("G4")->setCheckable(true);
    MenuItem("G9")->setCheckable(true);
    MenuItem("R6")->setEnabled(false);
    for (int i = 1; i <= 16; ++i)
        if (!m_buttons[size_t(i)]->isSeparator())
            m_buttonItems[size_t(i)] = MenuItem(m_buttons[size_t(i)]->data().toString());

    // Three spacers, then the status display: shown, never acting. The
    // items are widgets of their own in the bar's corner, so that a new text,
    // once a second, repaints that item alone and not every item of the bar.
    for (QAction*& spacer : mtemp) {
        spacer = bar->addAction(QStringLiteral("   "));
        spacer->setEnabled(false);
    }
    auto* status = new QWidget(bar);
    status->setObjectName(QStringLiteral("Status"));
    auto* row = new QHBoxLayout(status);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(bar->style()->pixelMetric(QStyle::PM_MenuBarItemSpacing, nullptr, bar));
    std::array<StatusItem*, 3> items{};
    for (size_t i = 0; i < items.size(); ++i) {
        items[i] = new StatusItem(bar, QString::fromLatin1(StatusCaptions[i]), QString::fromLatin1(StatusWidest[i]),
                                  status);
        row->addWidget(items[i]);
    }
    mScore = items[0];
    mTime = items[1];
    mMoves = items[2];
    mScore->setObjectName(QStringLiteral("mScore"));
    mTime->setObjectName(QStringLiteral("mTime"));
    mMoves->setObjectName(QStringLiteral("mMoves"));
    bar->setCornerWidget(status, Qt::TopRightCorner);
}

void frmMain::buildToolbar()
{
    Toolbar1 = new QToolBar(Client);
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setMovable(false);
    Toolbar1->setFloatable(false);
    Toolbar1->setIconSize(QSize(16, 16));
    Toolbar1->setFixedHeight(TwipsToPixels(ToolbarHeight));
    Toolbar1->setContextMenuPolicy(Qt::PreventContextMenu);
    for (int i = 0; i < 16; ++i) {
        const ButtonDef& def = Buttons[i];
        if (!def.key) {
            m_buttons[size_t(i + 1)] = Toolbar1->addSeparator();
            continue;
        }
        const QString tag = QString::fromLatin1(def.tag);
        QAction* button = Toolbar1->addAction(SmallPictures::Icon(def.picture), QString());
        button->setObjectName(QStringLiteral("Button") + QString::fromLatin1(def.key));
        button->setToolTip(QString::fromLatin1(def.toolTip));
        button->setData(tag);
        connect(button, &QAction::triggered, this, [tag] { mView::RunCommand(tag); });
        m_buttons[size_t(i + 1)] = button;
    }
    m_buttons[5]->setCheckable(true);
}

QAction* frmMain::MenuItem(const QString& code) const
{
    if (code.size() != 2 || !code[1].isDigit())
        return nullptr;
    const auto slot = ItemSlot(code[0], code[1].digitValue());
    return slot ? m_items[slot->first][slot->second] : nullptr;
}

QAction* frmMain::MenuItem(const char* code) const
{
    if (!code || std::strlen(code) != 2 || code[1] < '0' || code[1] > '9')
        return nullptr;
    const auto slot = ItemSlot(QChar::fromLatin1(code[0]), code[1] - '0');
    return slot ? m_items[slot->first][slot->second] : nullptr;
}

QMenu* frmMain::Menu(QChar letter) const
{
    auto it = m_menus.find(letter);
    return it == m_menus.end() ? nullptr : it->second;
}

QAction* frmMain::ToolbarButton(int index) const
{
    return index >= 1 && index <= 16 ? m_buttons[size_t(index)] : nullptr;
}

QAction* frmMain::ButtonItem(int index) const
{
    return index >= 1 && index <= 16 ? m_buttonItems[size_t(index)] : nullptr;
}

double frmMain::InnerHeightTwips() const { return double(Client->height()) * TwipsPerPixel; }

bool frmMain::IsMinimised() const { return m_forceMinimised || isMinimized(); }

void frmMain::PlaceTable(double PicBackLeftTwips, double PicBackTopTwips)
{
    m_picBackLeft = PicBackLeftTwips;
    m_picBackTop = PicBackTopTwips;
    // PicBack's place is in the inner area of PicMain, inside its border.
    const QPoint inner = PicMain->contentsRect().topLeft();
    QtTable->table()->move(inner + QPoint(TwipsToPixels(PicBackLeftTwips), TwipsToPixels(PicBackTopTwips)));
}

void frmMain::SetTitle(const QString& title) { setWindowTitle(title); }

void frmMain::ShowGameWon()
{
    if (OpenGameWonDialog)
        OpenGameWonDialog();
}

// A press can deal a row from the stock and a release can make a move:
// what Undo and Redo can do follows at once.
void frmMain::CardMouseDown(int16_t Index, float X, float Y)
{
    mMouse::CardMouseDown(Index, X, Y);
    mView::RefreshCommandState();
}
void frmMain::CardMouseMove(int16_t Index, float X, float Y) { mMouse::CardMouseMove(Index, X, Y); }
void frmMain::CardMouseUp(int16_t Index, float X, float Y)
{
    mMouse::CardMouseUp(Index, X, Y);
    mView::RefreshCommandState();
}

bool frmMain::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Wheel:
        WakeCommandTimer();
        break;
    case QEvent::Resize:
        if (watched == Client)
            mView::ArrangeTable();
        break;
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}

void frmMain::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // Minimised and restored at the same size: no resize event comes, but
    // the table is laid out again as after a resize.
    if (event->type() == QEvent::WindowStateChange)
        mView::ArrangeTable();
}

void frmMain::closeEvent(QCloseEvent* event)
{
    // Closing the main window ends the program, help window or not; a game
    // in progress is not recorded.
    event->accept();
    QCoreApplication::quit();
}

namespace mView {

double PicBackLeft(double PicMainInnerWidthTwips)
{
    return (PicMainInnerWidthTwips - TableWidthTwips) / 2.0 - CentringCorrection;
}

double PicMainTop(int16_t ShowToolbar)
{
    // The option is a factor; a stored value far outside 0 and 1 is held
    // to the 16-bit range rather than overflow.
    return double(num::Saturate16(int64_t(ShowToolbar) * int64_t(ToolbarStrip)));
}

double PicMainHeight(double InnerHeightTwips, int16_t ShowToolbar)
{
    // A window lower than the toolbar strip leaves PicMain no height at all.
    return std::max(0.0, InnerHeightTwips - PicMainTop(ShowToolbar));
}

void ArrangeTable()
{
    frmMain* w = frmMain::Instance();
    if (!w || !w->PicMain)
        return;
    if (!w->IsMinimised()) {
        const int16_t show = Registry.ShowToolbar();
        const double top = PicMainTop(show);
        w->Toolbar1->setGeometry(0, 0, w->Client->width(), w->Toolbar1->height());
        w->PicMain->setGeometry(0, TwipsToPixels(top), w->Client->width(),
                                TwipsToPixels(PicMainHeight(w->InnerHeightTwips(), show)));
        mGen::PaintBackground(mFunc::GetNamedColor(Registry.ColorIndex()).Color);
    }
    const double innerWidth = double(w->PicMain->contentsRect().width()) * TwipsPerPixel;
    w->PlaceTable(PicBackLeft(innerWidth), 0);
}

} // namespace mView
