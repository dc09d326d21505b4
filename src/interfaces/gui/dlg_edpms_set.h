// `CDlgEdpmsSet` (template 282): how many data lines make one EDPMS batch of
// one sensor, and its opener, the sensor document's command 32878.
#pragma once

#include <QDialog>
#include <QString>

#include <functional>

class CPendrixZTXDoc;
class QLineEdit;

namespace ztx {

class CEdpmsTcp;

class CDlgEdpmsSet : public QDialog
{
public:
    static constexpr int IDD = 282;
    static constexpr int IDC_EDIT_COUNT = 1589;

    explicit CDlgEdpmsSet(QWidget* parent = nullptr);

    // The count text (edit 1589) and the sensor number, set by the opener.
    QString m_Count;
    int m_SensorNo = 0;

    // The caption with the sensor number and the count into its edit.
    bool OnInitDialog();
    QLineEdit* countEdit() const { return edit_; }

    void accept() override;

private:
    QLineEdit* edit_;
};

// The command is enabled while the document neither measures nor shows a
// data file.
bool EdpmsSettingEnabled(const CPendrixZTXDoc& doc);

// `CPendrixZTXDoc::OnEdpmsSetting`: nothing unless EdpmsFlag is set and the
// client is there; after OK a measuring sensor refuses the change, otherwise
// the count is held to 1..99 and, in Trend, the unit's header is rebuilt.
// `runModal` shows the dialog (QDialog::exec by default).
void OnEdpmsSetting(CPendrixZTXDoc& doc, CEdpmsTcp* client, QWidget* parent = nullptr,
                    const std::function<int(QDialog&)>& runModal = {});

inline constexpr const char* kEdpmsSettingRefused = "Condition cannot be set.";
inline constexpr const char* kEdpmsSettingCaption = "EDPMS Communication setting";

} // namespace ztx
