// `CDlgIntegralResult` (template 260): the integrals of a range chosen on a
// Trend graph; OK ends it, "Save" ends it with 3, and its shower then
// writes the "_IR.TXT" file.
#pragma once

#include "calibration/integral_result.h"

#include <QDialog>

#include <functional>
#include <vector>

class QLabel;

namespace ztx {

class CDlgIntegralResult : public QDialog
{
public:
    static constexpr int kSaved = 3;

    explicit CDlgIntegralResult(QWidget* parent = nullptr);

    IntegralResultTexts m_texts;

    void showValues();
    // "Save".
    void OnSave() { done(kSaved); }
    QLabel* text(int id) const;
};

// `CPendrixZTXDoc::IntegrateRange`'s dialog over `parent`: shown, and on
// "Save" the file written (a box names it and the reason when it cannot
// be). `run` runs the dialog modally; tests answer it.
void ShowIntegralResult(CPendrixZTXDoc& doc, QWidget* parent, int first, int last, const std::vector<double>& values,
                        const std::function<int(QDialog&)>& run);

} // namespace ztx
