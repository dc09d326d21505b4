#include "app/gui/file_document_window.h"

#include "measure/pendrix_doc.h"

#include <QCloseEvent>

namespace ztx {

FileDocumentWindow::FileDocumentWindow(const CPendrixZTXDoc& doc, QWidget* parent, std::function<void()> onClose)
    : SensorWindowStandIn(doc.SensorNo(), parent), onClose_(std::move(onClose))
{
    setObjectName(QStringLiteral("FileDocumentWindow"));
    SetTitle(doc.Title);
    resize(480, 320);
}

void FileDocumentWindow::closeEvent(QCloseEvent* event)
{
    event->accept();
    if (onClose_)
        onClose_();
}

} // namespace ztx
