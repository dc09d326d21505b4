// What the pages of the "Error & Warning Output Setting" sheet share,
// whichever table they edit: the fields the opener fills, the 22 row labels
// of Ch1..Ch20, Ratio1 and Ratio2, the two section titles, "Keep output" and
// "Judgment counts", and the states an element's check box and edit take.
// The real-time pages and the end-of-step pages differ only in their columns.
#pragma once

#include "platform/gui/property_sheet.h"
#include "recipes/recipe_record.h"

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;

namespace ztx {

class ThresholdSheetPage : public PropertyPage
{
    Q_OBJECT
public:
    static constexpr int kRatio1 = kRecipeChannels + 1;
    static constexpr int kRatio2 = kRecipeChannels + 2;

    // The caller fills every field before the sheet runs.
    std::array<qint32, kRecipeChannels + 1> mass{};  // [1..20]
    std::array<qint32, kThresholdRows> rowOn{};      // [1..22]
    qint32 valueSet = 0;
    bool readOnly = false;
    qint32 judgmentCount = 0;                        // in, out
    qint32 keepOutput = 0;                           // in, out

    int templateId() const { return templateId_; }

    // The template's y of a row, in dialog units.
    static int rowTop(int row);
    // The id of a channel row's label (rows 1..20; the ratio labels are the
    // page kind's own).
    static int channelLabelId(int row);

    QLabel* rowLabel(int row) const { return labels_[size_t(row)]; }
    QCheckBox* keepOutputCheck() const { return keepOutput_; }
    QLineEdit* judgmentEdit() const { return judgment_; }

    // Judgment counts as an integer 1 to 100, then Keep output.
    bool OnKillActive() override;

protected:
    ThresholdSheetPage(int templateId, const QString& caption);

    static QString idName(int id);

    // The section titles and the row labels (the ratio labels under their
    // ids with their template texts), before the page's columns.
    void createFrame(int ratio1LabelId, int ratio2LabelId);
    // The two options at the page's foot, after the columns, so the focus
    // walks the rows first.
    void createOptions();
    // " Ch%d %3d" with each channel's mass, enabled by its row's on flag; the
    // ratio labels keep their texts and states.
    void initLabels();
    // Judgment counts and Keep output into their controls, locked on a
    // read-only page.
    void initOptions();
    // One element's check box and edit from its enable and its row's flag.
    void initElement(QCheckBox* check, QLineEdit* edit, bool rowIsOn, bool enabled) const;
    // A click on an element's check box: its state is the enable (returned),
    // its edit follows; the row's flag is not looked at.
    static qint32 followCheck(QCheckBox* check, QLineEdit* edit);

private:
    int templateId_;
    std::array<QLabel*, kThresholdRows> labels_{};
    QCheckBox* keepOutput_ = nullptr;
    QLineEdit* judgment_ = nullptr;
};

} // namespace ztx
