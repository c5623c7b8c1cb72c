#pragma once

#include "features/admin/data/model/admin_noc_rate_row.h"

#include <QString>
#include <QWidget>

#include <functional>

namespace vorna {

class CusButton;
class CusTextForm;

// A rate's card: district and ceiling, the date it applies from, and its editable source
// with a Save that waits while the write runs.
class AdminNocRateCard final : public QWidget
{
    Q_OBJECT

public:
    // source: the text the field starts with (an unsaved one survives a reload); onEdit hears
    // every typed change, onSave the trimmed text.
    AdminNocRateCard(const AdminNocRateRow &row, const QString &source, bool writing,
                     std::function<void(const QString &)> onEdit,
                     std::function<void(const QString &)> onSave, QWidget *parent = nullptr);

    const QString &id() const { return m_id; }
    CusTextForm *sourceField() const { return m_source; }
    CusButton *saveButton() const { return m_save; }
    void setWriting(bool writing);

private:
    QString m_id;
    CusTextForm *m_source;
    CusButton *m_save;
};

}  // namespace vorna
