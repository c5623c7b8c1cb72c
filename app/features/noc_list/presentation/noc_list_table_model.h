#pragma once

#include "features/noc_list/api/noc_list_model.h"
#include "features/noc_list/api/noc_list_range.h"

#include <QAbstractTableModel>
#include <QStringList>

namespace vorna {

// The record's lines as the preview table shows them, then a row of totals: "No.", "Date",
// "Customer", "Address", "Phone", "Qty", "Rate", "Gas amount", "Signature". A line whose name or
// phone is missing is marked and carries a tooltip on its customer.
class NocListTableModel final : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column { serial, date, name, address, phone, qty, rate, amount, sign, kColumns };
    // True on a line whose name or phone must be filled in by hand.
    static constexpr int kMissingContactRole = Qt::UserRole + 1;

    explicit NocListTableModel(QObject *parent = nullptr);

    void setList(NocList list, NocCalendar calendar, bool nepali);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // The columns' headings as the accessibility tree reads them.
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // The headings, set with the language, in column order.
    void setHeadings(QStringList headings);

    // The total row's label, set with the language.
    void setTotalLabel(QString label);

private:
    QString cell(int row, int column) const;

    NocList m_list;
    NocCalendar m_calendar = NocCalendar::bs;
    bool m_nepali = false;
    QString m_totalLabel;
    QStringList m_headings;
};

}  // namespace vorna
