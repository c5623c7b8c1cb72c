/*
 * Presents the record's lines as a read-only table with one row of totals after them. setList()
 * brings in the lines, calendar and language together, while headings and the total label arrive
 * through their own setters. data() picks the answer by role and takes its text from cell(). Both
 * rely on rowCount(): rows below the number of lines are lines, and the row equal to that number
 * holds the totals.
 */
#include "noc_list_table_model.h"

namespace vorna {

namespace {

const QString kNocDash = QStringLiteral("\u2014");

}  // namespace

NocListTableModel::NocListTableModel(QObject *parent)
    : QAbstractTableModel(parent)
{}

void NocListTableModel::setList(NocList list, NocCalendar calendar, bool nepali)
{
    // The number of rows and the text of the dates can both change, so all three values are
    // replaced inside one reset.
    beginResetModel();
    m_list = std::move(list);
    m_calendar = calendar;
    m_nepali = nepali;
    endResetModel();
}

void NocListTableModel::setTotalLabel(QString label)
{
    m_totalLabel = std::move(label);
    // An empty list has no total row to report, and the label simply waits for the next list. With
    // 12 lines rowCount() is 13 and the total row is 12.
    if (rowCount() > 0) {
        const int last = rowCount() - 1;
        dataChanged(index(last, 0), index(last, kColumns - 1));
    }
}

void NocListTableModel::setHeadings(QStringList headings)
{
    m_headings = std::move(headings);
    headerDataChanged(Qt::Horizontal, 0, kColumns - 1);
}

QVariant NocListTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    // value() gives an empty string past the end of the list, so headings asked for before
    // setHeadings() are blank.
    return m_headings.value(section);
}

int NocListTableModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid() || m_list.rows.empty())
        return 0;
    return int(m_list.rows.size()) + 1;
}

int NocListTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(Column::kColumns);
}

QString NocListTableModel::cell(int row, int column) const
{
    // Must come before the lookup below, which would read past the end for this row. The totals
    // come from the list itself and are not added up here.
    if (row == int(m_list.rows.size())) {
        switch (column) {
        case name:
            return m_totalLabel;
        case qty:
            return QString::number(m_list.qty);
        case amount:
            return QString::number(m_list.amount);
        default:
            return {};
        }
    }
    const NocListRow &line = m_list.rows[size_t(row)];
    switch (column) {
    case serial:
        return QString::number(line.serial);
    case date:
        return formatNocDate(line.businessDate, m_calendar, m_nepali);
    case name:
        return line.name.isEmpty() ? kNocDash : line.name;
    case address:
        return line.address;
    case phone:
        return line.phone.isEmpty() ? kNocDash : line.phone;
    case qty:
        return QString::number(line.qty);
    case rate:
        return QString::number(line.rate);
    case amount:
        return QString::number(line.amount);
    case sign:
        if (!line.signed_)
            return {};
        return m_nepali ? QStringLiteral("सही गरिएको") : QStringLiteral("Signed");
    default:
        return {};
    }
}

QVariant NocListTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    // False on the total row, which keeps the two missing-contact lookups below inside the list.
    const bool line = index.row() < int(m_list.rows.size());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return cell(index.row(), index.column());
    case Qt::TextAlignmentRole: {
        const int column = index.column();
        const bool numeric = column == serial || column == qty || column == rate || column == amount;
        return QVariant::fromValue(Qt::Alignment(numeric ? Qt::AlignRight | Qt::AlignVCenter
                                                         : Qt::AlignLeft | Qt::AlignVCenter));
    }
    case Qt::ToolTipRole:
        if (line && index.column() == name && m_list.rows[size_t(index.row())].missingContact) {
            return m_nepali ? QStringLiteral("नाम वा फोन छैन: छापिएको कागजमा हातले भर्नुहोस्।")
                            : QStringLiteral("Name or phone missing: fill it in by hand on the "
                                             "printout.");
        }
        return {};
    case kMissingContactRole:
        return line && m_list.rows[size_t(index.row())].missingContact;
    default:
        return {};
    }
}

}  // namespace vorna
