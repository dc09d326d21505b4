// The three "Set of communication log file" dialogs: `CDlgLogCondition`
// (template 248, the sensor communication log), `CDlgLogCondition2` (249,
// with the host serial link's log) and `CDlgLogCondition3` (281, with the
// EDPMS log). Each group switches its log on or off and takes the size limit
// of its folder in MB; OK checks every changed size, the sensor's first.
#pragma once

#include <QDialog>
#include <QString>

#include <vector>

class QLabel;
class QLineEdit;
class QRadioButton;

namespace ztx {

// The fields of one log group: the size text (at most 20 characters), the
// save flag (0 "Log NoSave", 1 "Log Save", -1 before the opener sets it),
// the range text and the size shown at opening (MB).
struct LogGroupFields
{
    QString size;
    int save = -1;
    QString range;
    double opening = 0;
};

// The control ids of one group of the templates.
struct LogGroupIds
{
    int group, save, noSave, label, edit, mb, range;
    const char* caption;
};

class CDlgLogConditionBase : public QDialog
{
public:
    // The sensor's fields, then the second log's (none in template 248).
    LogGroupFields m_Sensor;
    LogGroupFields m_Second;
    int m_DiskCheckFailed = 0;
    double m_Upper = 0;
    double m_Lower = 0;

    // The fields into the controls and the enabling of each group.
    bool OnInitDialog();
    // Checks the changed sizes, the sensor's first; a refused size keeps the
    // dialog open with the focus on its edit.
    void OnOK();
    void accept() override { OnOK(); }

    QLineEdit* sizeEdit(int group) const;
    QRadioButton* saveRadio(int group, bool save) const;

protected:
    CDlgLogConditionBase(int templateId, int width, int height, std::vector<LogGroupIds> groups, QWidget* parent);

private:
    struct Controls
    {
        LogGroupIds ids;
        QRadioButton* save;
        QRadioButton* noSave;
        QLabel* label;
        QLineEdit* edit;
        QLabel* mb;
        QLabel* range;
    };
    LogGroupFields& fields(size_t group) { return group == 0 ? m_Sensor : m_Second; }
    void enableGroup(const Controls& c);
    std::vector<Controls> controls_;
};

class CDlgLogCondition : public CDlgLogConditionBase
{
public:
    static constexpr int IDD = 248;
    explicit CDlgLogCondition(QWidget* parent = nullptr);
};

class CDlgLogCondition2 : public CDlgLogConditionBase
{
public:
    static constexpr int IDD = 249;
    explicit CDlgLogCondition2(QWidget* parent = nullptr);
};

class CDlgLogCondition3 : public CDlgLogConditionBase
{
public:
    static constexpr int IDD = 281;
    explicit CDlgLogCondition3(QWidget* parent = nullptr);
};

} // namespace ztx
