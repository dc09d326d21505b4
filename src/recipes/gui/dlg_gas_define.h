// The two "Gas definitions" dialogs: the 32 gas definitions in four pages of
// eight rows. `CDlg_Gas_Define` edits them; `CDlg_Gas_Define_ForRecipe` shows
// them and chooses the gases a recipe's Scan watches for.
#pragma once

#include "recipes/recipe_record.h"
#include "settings/gas_tables.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ztx {

inline constexpr int kGasRowsPerPage = 8;
inline constexpr int kGasPages = kGasDefinitions / kGasRowsPerPage;

// The page grid both dialogs share: per row the number, the name and per
// component the mass above the percent, with the two page buttons.
class GasDefinitionPages : public QDialog
{
    Q_OBJECT
public:
    using Gases = std::array<GasDefinition, kGasDefinitions>;

    Gases gases; // in (and for the editable dialog out)

    int page() const { return page_; }
    QLabel* numberLabel(int row) const { return rows_[size_t(row)].number; }
    QLineEdit* nameEdit(int row) const { return rows_[size_t(row)].name; }
    QLineEdit* massEdit(int row, int component) const { return rows_[size_t(row)].mass[size_t(component)]; }
    QLineEdit* percentEdit(int row, int component) const { return rows_[size_t(row)].percent[size_t(component)]; }
    QPushButton* previousButton() const { return previous_; }
    QPushButton* nextButton() const { return next_; }
    QPushButton* okButton() const { return ok_; }

protected:
    GasDefinitionPages(int templateWidth, bool editable, QWidget* parent);

    // Shows the gases of page `page` in the rows.
    void showPage(int page);
    virtual void fillRow(int row, const GasDefinition& gas);
    // The page buttons and OK.
    virtual void OnPrevious() = 0;
    virtual void OnNext() = 0;
    virtual void OnOK() = 0;
    void showEvent(QShowEvent* event) override;
    void setArrowPictures();

    int gasIndex(int row) const { return page_ * kGasRowsPerPage + row; }
    static int rowTop(int row) { return 22 + row * 26; }

    int page_ = 0;

private:
    struct Row
    {
        QLabel* number = nullptr;
        QLineEdit* name = nullptr;
        std::array<QLineEdit*, kGasComponents> mass{};
        std::array<QLineEdit*, kGasComponents> percent{};
    };
    std::array<Row, kGasRowsPerPage> rows_{};
    QPushButton* previous_ = nullptr;
    QPushButton* next_ = nullptr;
    QPushButton* ok_ = nullptr;
};

// `CDlg_Gas_Define` (template 387): the definitions, editable.
class CDlg_Gas_Define : public GasDefinitionPages
{
    Q_OBJECT
public:
    explicit CDlg_Gas_Define(QWidget* parent = nullptr);

    // Shows page 0 of `gases`; the opener calls it after filling them.
    void OnInitDialog();
    // Stores the shown page into `gases`; false (with its message shown, the
    // page still shown) when a row is refused.
    bool SaveCurrentPage();

    void OnPrevious() override;
    void OnNext() override;
    void OnOK() override;
};

// `CDlg_Gas_Define_ForRecipe` (template 388): the definitions for display,
// with the recipe's choice of gases.
class CDlg_Gas_Define_ForRecipe : public GasDefinitionPages
{
    Q_OBJECT
public:
    explicit CDlg_Gas_Define_ForRecipe(QWidget* parent = nullptr);

    std::array<qint32, kGasDefinitions> gasActive{}; // in/out
    qint32 keepOutput = 0;                           // in/out
    qint32 judgmentCount = 1;                        // in/out, 1..100
    bool readOnly = false;                           // in

    // Shows the values and page 0; the opener calls it after filling them.
    void OnInitDialog();

    QCheckBox* activeCheck(int row) const { return active_[size_t(row)]; }
    QCheckBox* keepOutputCheck() const { return keepOutput_; }
    QLineEdit* judgmentEdit() const { return judgment_; }

    void OnPrevious() override;
    void OnNext() override;
    void OnOK() override;

protected:
    void fillRow(int row, const GasDefinition& gas) override;

private:
    // Reads "Keep output" and the judgement count; false (with the range
    // message shown) when the count is refused.
    bool readControls();
    void storeActiveChecks();

    std::array<QCheckBox*, kGasRowsPerPage> active_{};
    QCheckBox* keepOutput_ = nullptr;
    QLineEdit* judgment_ = nullptr;
};

} // namespace ztx
