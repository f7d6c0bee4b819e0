#include "FolderList.h"

#include "FolderTexts.h"
#include "RowSet.h"

#include <QEvent>
#include <QListWidget>
#include <QSignalBlocker>

namespace vantrelo {

FolderList::FolderList(QListWidget* list, std::function<void(qint32)> onChosen)
    : QObject(list), m_list(list), m_onChosen(std::move(onChosen))
{
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    // Every entry is one line of the same font; laying out thousands one by one is slow.
    m_list->setUniformItemSizes(true);
    m_list->viewport()->installEventFilter(this);
    connect(m_list, &QListWidget::itemSelectionChanged, this, [this] {
        if (const auto id = selectedId())
            m_onChosen(*id);
    });
    // A click on the entry that was already selected changes no selection, yet it chooses the
    // entry again (to load it back after the main window was changed, for example).
    connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        if (item->isSelected() && m_list->row(item) == m_rowSelectedAtPress)
            m_onChosen(item->data(Qt::UserRole).toInt());
    });
}

bool FolderList::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_list->viewport() && event->type() == QEvent::MouseButtonPress) {
        const QList<QListWidgetItem*> selected = m_list->selectedItems();
        m_rowSelectedAtPress = selected.isEmpty() ? -1 : m_list->row(selected.first());
    }
    return QObject::eventFilter(watched, event);
}

void FolderList::fill(RowSet& rows, const QString& idField, const QString& timeField)
{
    clear();
    FolderDateFormatter dates;
    m_list->setUpdatesEnabled(false);
    for (; !rows.eof(); rows.moveNext()) {
        auto* item = new QListWidgetItem(dates.text(rows.text(timeField)));
        item->setData(Qt::UserRole, static_cast<qint32>(rows.integer(idField)));
        m_list->addItem(item);
    }
    m_list->setUpdatesEnabled(true);
}

void FolderList::clear()
{
    // Emptying the list chooses nothing.
    const QSignalBlocker blocker(m_list);
    m_list->clear();
    m_rowSelectedAtPress = -1;
}

std::optional<qint32> FolderList::selectedId() const
{
    const QList<QListWidgetItem*> selected = m_list->selectedItems();
    if (selected.isEmpty())
        return std::nullopt;
    return selected.first()->data(Qt::UserRole).toInt();
}

} // namespace vantrelo
