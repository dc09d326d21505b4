// Two small dialogs of the sensor windows' graphs. `CDlgCmntInput` (180
// "Comment") edits the free comment of a measurement; `CDlgScanTrendSetLine`
// (390 "Set Line") edits the colour and the bold flag of one trend line and
// can take the line off its graph. Both only edit what the caller puts in
// and takes back on OK.
#pragma once

#include <QColor>
#include <QDialog>
#include <QRect>
#include <QString>

#include <array>
#include <functional>
#include <optional>

class QCheckBox;
class QLineEdit;

namespace ztx {

class CDlgCmntInput : public QDialog
{
public:
    static constexpr int kMaxChars = 52;

    explicit CDlgCmntInput(QWidget* parent = nullptr);

    // Put in before the dialog runs (`showValues`), taken back after OK.
    QString m_commentText;
    void showValues();
    void accept() override;

    QLineEdit* edit() const { return edit_; }

private:
    QLineEdit* edit_;
};

class CDlgScanTrendSetLine : public QDialog
{
public:
    explicit CDlgScanTrendSetLine(QWidget* parent = nullptr);

    QColor m_lineColor;
    std::array<QColor, 16> m_customColors{};
    QString m_lineTitle; // at most 31 characters are kept
    int m_lineBold = 0;
    int m_deleteLine = 0;
    QRect m_swatchRect;

    // Window title, delete flag and the Bold check from the members; the
    // values put in are kept, so that Cancel gives them back untouched.
    void OnInitDialog();
    // A double click at p (client pixels): the colour dialog inside the
    // swatch, edges included.
    void OnLButtonDblClk(const QPoint& p);
    void OnBold();
    void OnDelete();
    void reject() override;

    QCheckBox* boldBox() const { return bold_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QCheckBox* bold_;
    QColor initialColor_;
    std::array<QColor, 16> initialCustom_{};
    int initialBold_ = 0;
};

} // namespace ztx
