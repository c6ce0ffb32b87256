#include "dialogs/customize_dialog.h"

#include "dialogs/dialog_layout.h"
#include "dialogs/dialogs.h"
#include "records/settings_store.h"
#include "table/picture_box.h"
#include "table/small_pictures.h"
#include "table/table_background.h"
#include "table/table_colours.h"

#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>

#include <algorithm>
#include <iterator>

using DialogLayout::PxRect;

namespace {
// The sound items in their order, with the switch each shows and stores.
struct SoundSwitch {
    // The getter and setter are pointers to members of cRegistry, called on the global Registry,
    // so one loop can serve every switch.
    const char* text;
    int16_t (cRegistry::*get)() const;
    void (cRegistry::*set)(int16_t);
};
// The position in this table is also the row in lvSound: FillSounds adds the items in this order
// and SaveSounds reads them back by index. Sorting the list or adding other rows to it would store
// the marks under the wrong switches.
constexpr SoundSwitch SoundSwitches[] = {
    {"Initial Shuffle", &cRegistry::SoundStart, &cRegistry::SetSoundStart},
    {"Card Up", &cRegistry::SoundCardUp, &cRegistry::SetSoundCardUp},
    {"Card Down", &cRegistry::SoundCardDown, &cRegistry::SetSoundCardDown},
    {"Autoplay Move", &cRegistry::SoundAutoPlay, &cRegistry::SetSoundAutoPlay},
    {"Undo", &cRegistry::SoundUndo, &cRegistry::SetSoundUndo},
    {"Redo", &cRegistry::SoundRedo, &cRegistry::SetSoundRedo},
    {"Game Won", &cRegistry::SoundWin, &cRegistry::SetSoundWin},
};

// Sliders run the other way round: position = 50 - speed, so the right end
// is speed 0. A stored speed beyond 0..50 is shown clamped to the nearer end.
constexpr int MaxSpeed = MaxAnimationSpeed;
// With a maximum of 50, speed 10 gives slider value 40, and a stored 60 gives -10, which is
// clamped to 0.
int SliderValueOf(int16_t speed) { return std::clamp(MaxSpeed - int(speed), 0, MaxSpeed); }
// The inverse of SliderValueOf within the range. A stored speed outside it is not kept: 60 shows
// as slider value 0, and OK then stores 50.
int16_t SpeedOf(const QSlider* slider) { return int16_t(MaxSpeed - slider->value()); }
} // namespace

frmCustomize::frmCustomize(QWidget* owner) : QDialog(owner)
{
    // The places are made for an 8-point font.
    DialogLayout::SetUpFixedDialog(this, QStringLiteral("Customize"), 6225, 5205, 8);

    SSTab1 = new QTabWidget(this);
    SSTab1->setGeometry(PxRect(120, 120, 5925, 4455));
    // Created without a parent; addTab below makes the tab control their owner.
    auto* background = new QWidget;
    auto* sounds = new QWidget;
    SSTab1->addTab(background, QStringLiteral("Background"));
    // The doubled ampersand shows as a single one; alone it would mark a shortcut letter.
    SSTab1->addTab(sounds, QStringLiteral("Animation && Sounds"));

    ListView1 = new QListWidget(background);
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView1->setIconSize(QSize(16, 16));
    ListView1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ListView1->setTextElideMode(Qt::ElideRight);
    Picture1 = new PictureBox(background);
    Picture1->setFrameStyle(QFrame::Panel | QFrame::Sunken);

    lvSound = new QListWidget(sounds);
    lvSound->setSelectionMode(QAbstractItemView::SingleSelection);
    lvSound->setIconSize(QSize(16, 16));
    Frame7 = new QGroupBox(sounds);
    const char* speedCaptions[] = {"Card Moving Speed", "Undo/Redo Speed", "Undoall/Redoall Speed", "Replay Speed"};
    std::array<QSlider*, 4> sliders{};
    for (int i = 0; i < 4; ++i) {
        auto* frame = new QGroupBox(QLatin1String(speedCaptions[i]), Frame7);
        // Each frame starts 840 twips below the one before, at 240, 1080, 1920 and 2760, which
        // leaves a gap of 105 below its height of 735.
        frame->setGeometry(PxRect(360, 240 + 840 * i, 1935, 735));
        auto* slider = new QSlider(Qt::Horizontal, frame);
        slider->setRange(0, MaxSpeed);
        slider->setPageStep(5);
        // As tall as the style needs, centred below the group box's title.
        const QRect at = PxRect(240, 360, 1455, 135);
        const QRect inside = frame->contentsRect();
        const int height = slider->sizeHint().height();
        slider->setGeometry(at.left(), inside.top() + (inside.height() - height) / 2, at.width(), height);
        SpeedFrames[size_t(i)] = frame;
        sliders[size_t(i)] = slider;
    }
    // The order follows speedCaptions, and LoadSpeeds and cmdOK_Click rely on it to pair each
    // slider with its setting.
    Slider1 = sliders[0];
    Slider2 = sliders[1];
    Slider3 = sliders[2];
    Slider4 = sliders[3];

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setGeometry(PxRect(5040, 4680, 975, 375));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setGeometry(PxRect(3960, 4680, 975, 375));
    connect(cmdOK, &QPushButton::clicked, this, &frmCustomize::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    LoadSpeeds();
    FillSounds();
    const QIcon colour = SmallPictures::Icon(SmallPictures::Id::Colour);
    for (int16_t n = FirstColorIndex; n <= LastColorIndex; ++n) {
        auto* item = new QListWidgetItem(colour, mFunc::GetNamedColor(n).Name, ListView1);
        // The item carries its own colour number, so the selection handler does not depend on the
        // row.
        item->setData(TagRole, int(n));
    }
    // A stored number that names no colour shows the default one.
    int16_t index = Registry.ColorIndex();
    if (index < FirstColorIndex || index > LastColorIndex)
        index = DefaultColorIndex;
    // Rows count from 0 in the order of the colour numbers, so this subtraction holds only while
    // FirstColorIndex is 1.
    ListView1->setCurrentRow(index - 1);
    // Called directly because the selection signal is not connected yet. It also sets
    // m_shownColor, so OK without any click stores the colour shown, including the default that
    // replaced an invalid number.
    showColour(index);
    // Clicks and keys alike; with no item selected the preview keeps its colour.
    connect(ListView1, &QListWidget::itemSelectionChanged, this, [this] {
        const QList<QListWidgetItem*> selected = ListView1->selectedItems();
        if (!selected.isEmpty())
            showColour(int16_t(selected.first()->data(TagRole).toInt()));
    });

    SSTab1->setCurrentIndex(0);
    ListView1->setFocus();
    DialogLayout::CentreOnScreen(this, owner);
}

void frmCustomize::LoadSpeeds()
{
    Slider1->setValue(SliderValueOf(Registry.CardSpeed()));
    Slider2->setValue(SliderValueOf(Registry.UndoSpeed()));
    Slider3->setValue(SliderValueOf(Registry.UndoallSpeed()));
    Slider4->setValue(SliderValueOf(Registry.ReplaySpeed()));
}

void frmCustomize::FillSounds()
{
    const QIcon note = SmallPictures::Icon(SmallPictures::Id::Sound);
    for (const SoundSwitch& s : SoundSwitches) {
        auto* item = new QListWidgetItem(note, QLatin1String(s.text), lvSound);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        // Any value other than 0 counts as on; SaveSounds writes -1 for on, so another nonzero
        // value becomes -1 after OK.
        item->setCheckState((Registry.*s.get)() != 0 ? Qt::Checked : Qt::Unchecked);
    }
}

void frmCustomize::SaveSounds()
{
    for (int i = 0; i < int(std::size(SoundSwitches)); ++i)
        (Registry.*SoundSwitches[i].set)(lvSound->item(i)->checkState() == Qt::Checked ? int16_t(-1) : int16_t(0));
}

void frmCustomize::showColour(int16_t index)
{
    // Remembered apart from the list's selection, so OK still has a valid colour when no item is
    // selected.
    m_shownColor = index;
    mFunc::PaintGradient(*Picture1, mFunc::GetNamedColor(index).Color, 1);
}

void frmCustomize::cmdOK_Click()
{
    Registry.SetColorIndex(m_shownColor);
    mGen::PaintBackground(mFunc::GetNamedColor(m_shownColor).Color);
    Registry.SetCardSpeed(SpeedOf(Slider1));
    Registry.SetUndoSpeed(SpeedOf(Slider2));
    Registry.SetUndoallSpeed(SpeedOf(Slider3));
    Registry.SetReplaySpeed(SpeedOf(Slider4));
    SaveSounds();
    accept();
}

void frmCustomize::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    placeTabControls();
}

// The twip positions of the widgets on the tabs are relative to the whole
// QTabWidget; its pages begin below the tab row, known only once it is shown.
void frmCustomize::placeTabControls()
{
    // A dialog can be shown more than once; the places are worked out only the first time.
    if (m_placed)
        return;
    m_placed = true;
    // Subtracted from each rectangle below, because the controls are children of the pages and not
    // of the tab control. With a page offset of 30 pixels down, a control meant for y = 32 in the
    // tab control goes to y = 2 in its page.
    const QPoint page = DialogLayout::TabPageOffset(SSTab1);
    // The list 225 twips wider than the original layout and the preview 120
    // twips further right, so that the longest name fits beside the scroll bar.
    ListView1->setGeometry(PxRect(240, 480, 2520, 3735).translated(-page));
    Picture1->setGeometry(PxRect(2880, 1080, 2895, 2415).translated(-page));
    lvSound->setGeometry(PxRect(240, 540, 2415, 3615).translated(-page));
    Frame7->setGeometry(PxRect(2880, 420, 2775, 3735).translated(-page));
    // Done after the list has its final size, since centring the current colour depends on the
    // visible height.
    if (QListWidgetItem* item = ListView1->currentItem())
        ListView1->scrollToItem(item, QAbstractItemView::PositionAtCenter);
}

namespace Dialogs {
void OpenCustomize(QWidget* owner)
{
    // A new dialog for each opening, so choices left by an earlier Cancel do not reappear.
    frmCustomize dialog(owner);
    dialog.exec();
}
} // namespace Dialogs
