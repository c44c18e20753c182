/*
 * Serves a list of shared, read-only templates to QML, replacing the whole list at once and
 * marking as built in the row whose id equals the id given with it.
 */
#include "BookTemplateListModel.h"

BookTemplateListModel::BookTemplateListModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

void BookTemplateListModel::setTemplates(
    const QList<std::shared_ptr<const BookTemplate>> &templates, const QString &builtInId)
{
    // The count is taken before the reset, so countChanged fires only when the size differs; a
    // same-size swap still resets every row.
    const int before = count();
    beginResetModel();
    m_templates = templates;
    m_builtInId = builtInId;
    endResetModel();
    if (count() != before)
        Q_EMIT countChanged();
}

int BookTemplateListModel::rowOf(const QString &templateId) const
{
    for (qsizetype i = 0; i < m_templates.size(); ++i) {
        // A linear search in which the first row with a matching id wins.
        if (m_templates[i]->id == templateId)
            return static_cast<int>(i);
    }
    return -1;
}

int BookTemplateListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant BookTemplateListModel::data(const QModelIndex &index, int role) const
{
    // Refuses an invalid index or one with a parent, so at() below is only reached with a row
    // inside the list.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const BookTemplate &bookTemplate = *m_templates.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case NameRole:
        return bookTemplate.name;
    case TemplateIdRole:
        return bookTemplate.id;
    case BuiltInRole:
        return bookTemplate.id == m_builtInId;
    default:
        return {};
    }
}

QHash<int, QByteArray> BookTemplateListModel::roleNames() const
{
    return {
        {TemplateIdRole, "templateId"},
        {NameRole, "name"},
        {BuiltInRole, "builtIn"},
    };
}
