// What the two "Error & Warning Output Setting" dialogs share: five visible
// rows of four cells (check, edit, unit label), the ratio part, the four
// scroll buttons, the table's options (Keep output, Judgment counts, the
// host-pressure gate) and the painted column headings. The channel dialog
// and the scan dialog give the rows their meaning.
#pragma once

#include "recipes/recipe_record.h"
#include "recipes/threshold_rules.h"
#include "settings/program_settings.h"

#include <QDialog>
#include <QStringList>

#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ztx {

class ThresholdCellDialog : public QDialog
{
    Q_OBJECT
public:
    // Read at opening: the pressure unit and the links that show the gate.
    const ProgramSettings& settings;

    qint32 valueSet = 0;            // in
    bool readOnly = false;          // in
    qint32 keepOutput = 0;          // in, out
    qint32 judgmentCount = 0;       // in, out
    qint32 hostGateOn = 0;          // in, out
    float hostGateThreshold = 0;    // in, out

    // Fills the controls from the fields; the opener calls it once, after
    // filling them and before running the dialog.
    virtual void OnInitDialog() = 0;
    // The OK button: the ticked cells of the rows shown read, the gate
    // threshold taken, then the whole exchange; the dialog ends with IDOK
    // only when it succeeds.
    void OnOK();
    // The gate check: the whole exchange, then the gate edit enabled by it.
    void OnCheckHostGate();

    QLabel* rowLabel(int slot) const { return slots_[size_t(slot)].label; }
    QCheckBox* cellCheck(int slot, int level) const { return slots_[size_t(slot)].check[size_t(level)]; }
    QLineEdit* cellEdit(int slot, int level) const { return slots_[size_t(slot)].edit[size_t(level)]; }
    QLabel* unitLabel(int slot, int level) const { return slots_[size_t(slot)].unit[size_t(level)]; }
    QCheckBox* ratioCheck(int ratio, int level) const { return ratio_[size_t(ratio)].check[size_t(level)]; }
    QLineEdit* ratioEdit(int ratio, int level) const { return ratio_[size_t(ratio)].edit[size_t(level)]; }
    QPushButton* scrollButton(int index) const { return scroll_[size_t(index)]; }
    QCheckBox* keepOutputCheck() const { return keepOutput_; }
    QLineEdit* judgmentEdit() const { return judgment_; }
    QCheckBox* gateCheck() const { return gateCheck_; }
    QLineEdit* gateEdit() const { return gateEdit_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }

    // The four column headings as painted, at x 130, 230, 350, 470.
    static QStringList headingTexts(bool staged);

    // The unit text of every cell; the opening sets it.
    static constexpr int kHeadingTop = 30;

protected:
    ThresholdCellDialog(int templateHeight, const ProgramSettings& settings, QWidget* parent);

    // Whether the headings are the staged ones.
    virtual bool stagedHeadings() const { return false; }
    virtual void onScroll(int index) = 0;
    // The enables of the row (or mass) in a slot, and of a ratio row.
    virtual qint32* slotEnables(int slot) = 0;
    virtual qint32* ratioEnables(int ratio) = 0;
    // Reads the ticked cells of the rows shown into the working copy.
    virtual void readShownCells() = 0;
    // The exchange from the controls into the fields, stopping at the first
    // refusal (its message shown); false when something was refused.
    virtual bool exchangeFromControls() = 0;

    // A level check: its state is the level's enable at once, for all three
    // value sets, and enables or disables its edit.
    void onCellCheck(int slot, int level);
    void onRatioCheck(int ratio, int level);

    // The first steps of the exchange both dialogs have: Keep output,
    // Judgment counts, the texts of the 20 cells; false after a box.
    bool exchangeOptionsAndCells();
    bool checkCellTexts(const std::vector<QLineEdit*>& edits);
    void exchangeGate();
    // The rule's box; the focus to the edit it names when that one is shown.
    void refuseRule(const ThresholdRuleFailure& failure, QLineEdit* edit);

    // The options and the gate into the controls (the loading direction).
    void optionsToControls();
    // The opening's common steps: unit labels, gate shown or hidden,
    // read-only options, arrow pictures.
    void openCommon();

    // One row of four cells laid out for the editable or read-only mode.
    void layoutCells(const std::array<QCheckBox*, kThresholdLevels>& checks,
                     const std::array<QLineEdit*, kThresholdLevels>& edits, const qint32 (&enables)[kThresholdLevels],
                     bool on);
    // The four edits of a row from its values.
    static void fillCells(const std::array<QLineEdit*, kThresholdLevels>& edits,
                          const float (&values)[kThresholdLevels]);
    // The ticked cells of a row read into its values.
    static void readTickedCells(const std::array<QCheckBox*, kThresholdLevels>& checks,
                                const std::array<QLineEdit*, kThresholdLevels>& edits,
                                float (&values)[kThresholdLevels]);
    // Hides the ratio part (its title, labels, frames, checks and edits).
    void hideRatioPart();

    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;

    struct Slot
    {
        QLabel* label = nullptr;
        std::array<QCheckBox*, kThresholdLevels> check{};
        std::array<QLineEdit*, kThresholdLevels> edit{};
        std::array<QLabel*, kThresholdLevels> unit{};
    };
    struct RatioRow
    {
        QLabel* label = nullptr;
        std::array<QCheckBox*, kThresholdLevels> check{};
        std::array<QLineEdit*, kThresholdLevels> edit{};
    };
    std::array<Slot, kShownRows> slots_{};
    std::array<RatioRow, 2> ratio_{};
    QLabel* ratioTitle_ = nullptr;
    std::array<QGroupBox*, 2> ratioFrames_{};
    std::array<QPushButton*, 4> scroll_{};
    QCheckBox* keepOutput_ = nullptr;
    QLineEdit* judgment_ = nullptr;
    QCheckBox* dvClose_ = nullptr;
    QCheckBox* gateCheck_ = nullptr;
    QLineEdit* gateEdit_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    // The gate's text as the exchange took it.
    QString gateText_;
};

} // namespace ztx
