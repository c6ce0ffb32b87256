#pragma once
// frmCustomize ("Customize"): pick the table colour from the 129 names and
// see its gradient, adjust four animation speeds and turn seven sounds on or
// off. The values are read from the store whenever it opens; OK writes
// all twelve and repaints the table, Cancel writes nothing.

#include <QDialog>

#include <array>
#include <cstdint>

class PictureBox;
class QGroupBox;
class QListWidget;
class QPushButton;
class QSlider;
class QTabWidget;

class frmCustomize : public QDialog {
    Q_OBJECT
public:
    explicit frmCustomize(QWidget* owner = nullptr);

    // Not called: kept for the tests. The colour number the preview shows,
    // the one OK stores.
    int16_t ShownColorIndex() const { return m_shownColor; }

    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    QTabWidget* SSTab1 = nullptr;
    QListWidget* ListView1 = nullptr;
    PictureBox* Picture1 = nullptr;
    QListWidget* lvSound = nullptr;
    QGroupBox* Frame7 = nullptr;
    std::array<QGroupBox*, 4> SpeedFrames{};  // Frame3 to Frame6
    QSlider* Slider1 = nullptr;
    QSlider* Slider2 = nullptr;
    QSlider* Slider3 = nullptr;
    QSlider* Slider4 = nullptr;

    // The colour number an item of ListView1 carries.
    static constexpr int TagRole = Qt::UserRole;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void LoadSpeeds();
    void FillSounds();
    void SaveSounds();
    void showColour(int16_t index);
    void cmdOK_Click();
    void placeTabControls();

    int16_t m_shownColor = 0;
    bool m_placed = false;
};
