#pragma once

#include "l10n/text_key.h"
#include "core/widget/kit/vorna_icon.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace vorna {

class ConnectivityWrapper;
class CusButton;
class CusTextForm;
class KitText;
class ReadStateView;
enum class KeyboardType;

// The frame the catalog pages share (brands, NOC rates, loyalty tiers): the title, the
// explanation, a form that creates an entry with its button, and the list of entries with its
// read states and pull to refresh, in a body that shows the offline banner and loads again
// when the connection returns.
class AdminCatalogPage : public QWidget
{
    Q_OBJECT

public:
    struct Args
    {
        TextKey title;
        TextKey explanation;
        TextKey formHeader;
        TextKey createLabel;
        TextKey listHeader;
        TextKey emptyMessage;
        VornaIcon emptyIcon;
    };

    ReadStateView *stateView() const { return m_state; }
    ConnectivityWrapper *connectivity() const { return m_connectivity; }
    CusButton *createButton() const { return m_create; }
    // The row cards, in order.
    QVBoxLayout *rows() const { return m_rows; }

protected:
    AdminCatalogPage(Args args, QWidget *parent);

    // A field of the form, its text plain, its label by key.
    CusTextForm *addField(TextKey label, KeyboardType keyboard,
                          std::function<std::optional<QString>(const QString &)> check = {});
    QVBoxLayout *form() const { return m_form; }
    // The list's read state; empty shows the empty message in place of the rows.
    void showList(bool loading, std::optional<QString> error, bool empty);
    void setCreating(bool creating);
    // Takes the rows away before new ones are added.
    void clearRows();

    virtual void load(bool fresh) = 0;
    virtual QCoro::Task<void> reloadFresh() = 0;
    virtual void create() = 0;

private:
    Args m_args;
    QVBoxLayout *m_form;
    CusButton *m_create;
    QVBoxLayout *m_rows;
    QWidget *m_empty;
    ReadStateView *m_state;
    ConnectivityWrapper *m_connectivity;
};

}  // namespace vorna
