#pragma once

#include <functional>
#include <optional>
#include <QObject>

class QListWidget;

namespace vantrelo {

class RowSet;

// A folder's list of stored messages: one entry per row, the stored time as text and the
// message id as item data. It reports an entry the user chooses: a selection by mouse or
// keyboard, or a click on the entry that is already selected. Giving the list the focus does
// not choose anything.
class FolderList : public QObject
{
    Q_OBJECT

public:
    FolderList(QListWidget* list, std::function<void(qint32 id)> onChosen);

    // Replaces the entries with the rows, in their order.
    void fill(RowSet& rows, const QString& idField, const QString& timeField);
    void clear();

    // The id of the selected entry, if an entry is selected.
    std::optional<qint32> selectedId() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QListWidget* m_list;
    std::function<void(qint32)> m_onChosen;
    int m_rowSelectedAtPress = -1;
};

} // namespace vantrelo
