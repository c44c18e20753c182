#pragma once

#include "data/records/BookTemplate.h"

#include <QAbstractListModel>
#include <QQmlEngine>

#include <memory>

// The songbook templates, one row each: the template choice of the songbook
// screen. The built-in template is the first row.
class BookTemplateListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The templates are SongbookSession.templates")

    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        TemplateIdRole = Qt::UserRole + 1,
        NameRole,
        /// The built-in template, which is never replaced or deleted.
        BuiltInRole,
    };
    Q_ENUM(Role)

    explicit BookTemplateListModel(QObject *parent = nullptr);

    int count() const { return static_cast<int>(m_templates.size()); }
    void setTemplates(const QList<std::shared_ptr<const BookTemplate>> &templates,
                      const QString &builtInId);
    /// The row of a template, -1 when there is none.
    Q_INVOKABLE int rowOf(const QString &templateId) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void countChanged();

private:
    QList<std::shared_ptr<const BookTemplate>> m_templates;
    QString m_builtInId;
};
