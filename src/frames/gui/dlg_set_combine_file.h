// `CDlgSetCombineFile` (template 398 "Setting File Combine"): the data files
// to join, in the order they are chosen. OK refuses an empty list and two
// files of the same name (the part after the last separator, compared
// exactly); the result is the list's full paths in list order, empty after
// Cancel.
#pragma once

#include <QDialog>
#include <QStringList>

#include <functional>

class QListWidget;

namespace ztx {

// The name part of an entry: the text after the last "/" or "\".
QString combineEntryName(const QString& path);
// OK's checks on the list: empty when the list is fine, else the message.
QString checkCombineEntries(const QStringList& entries);

class CDlgSetCombineFile : public QDialog
{
    Q_OBJECT
public:
    explicit CDlgSetCombineFile(QWidget* parent = nullptr);

    // The result: full paths in list-box order.
    QStringList m_files;
    // The open dialog of "Select File"; tests replace it.
    std::function<QStringList(QWidget* parent)> chooseFiles;

    void OnInitDialog();
    void OnSelectFile();
    void OnAllDelete();
    void OnOK();

    QStringList entries() const;

private:
    QListWidget* list_;
};

} // namespace ztx
