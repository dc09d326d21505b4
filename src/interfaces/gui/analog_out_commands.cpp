#include "interfaces/gui/analog_out_commands.h"

#include "interfaces/analog_boards.h"
#include "interfaces/analog_out_dialogs.h"
#include "interfaces/analog_out_files.h"
#include "interfaces/gui/dlg_analog_out1.h"
#include "interfaces/gui/dlg_analog_out2.h"
#include "measure/pendrix_doc.h"
#include "platform/gui/message_service.h"
#include "settings/app_state.h"

namespace ztx {

int AnalogOutCommands::run(QDialog& dialog)
{
    return runModal ? runModal(dialog) : dialog.exec();
}

void AnalogOutCommands::reportWrite(bool written, const QString& error)
{
    if (!written)
        MessageBox(error, MB_OK | MB_ICONERROR);
}

void AnalogOutCommands::OnAnalogOutSettingInWindow(CPendrixZTXDoc& doc)
{
    const int n = doc.SensorNo();
    CDlgAnaloOut1 dialog(openAnalogOut1(app, n, backgroundFlag(&doc, doc.backgroundMass)), parent);
    if (run(dialog) != QDialog::Accepted)
        return;
    QString error;
    reportWrite(storeAnalogOut1FromWindow(app, boards, &doc, dialog.values(), analogOutFilePath(), &error), error);
}

void AnalogOutCommands::OnAnalogOutSetting(const CPendrixZTXDoc* activeDoc)
{
    CDlgAnaloOut1 dialog(openAnalogOut1(app, 0, backgroundFlag(activeDoc, app.BackgroundMassNo)), parent);
    if (run(dialog) != QDialog::Accepted)
        return;
    QString error;
    reportWrite(storeAnalogOut1FromMainWindow(app, boards, dialog.values(), analogOutFilePath(), &error), error);
}

void AnalogOutCommands::OnAnalogOut2SettingInWindow(CPendrixZTXDoc& doc)
{
    CDlgAnaloOut2 dialog(openAnalogOut2(app, doc.SensorNo(), backgroundFlag(&doc, app.BackgroundMassNo)), parent);
    if (run(dialog) != QDialog::Accepted)
        return;
    QString error;
    reportWrite(storeAnalogOut2FromWindow(app, boards, &doc, dialog.values(), analogOut2FilePath(), &error), error);
}

void AnalogOutCommands::OnAnalogOut2Setting(const CPendrixZTXDoc* activeDoc)
{
    CDlgAnaloOut2 dialog(openAnalogOut2(app, 0, backgroundFlag(activeDoc, app.BackgroundMassNo)), parent);
    if (run(dialog) != QDialog::Accepted)
        return;
    QString error;
    reportWrite(storeAnalogOut2FromMainWindow(app, boards, dialog.values(), analogOut2FilePath(), &error), error);
}

} // namespace ztx
