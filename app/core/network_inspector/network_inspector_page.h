#pragma once

#include "core/widget/kit/kit_widget.h"

class QLabel;
class QListView;
class QPlainTextEdit;
class QSplitter;
class QStackedWidget;

namespace vorna {

class AppLocalizations;
class CusButton;
class HttpInspector;
class InspectorCallDelegate;
class InspectorCallModel;
struct InspectorRecord;

// The inspector's screen: the recorded calls, newest first, and the details of the one
// chosen (request and answer with their headers and bodies, secrets masked).
class NetworkInspectorPage final : public KitWidget
{
    Q_OBJECT

public:
    explicit NetworkInspectorPage(HttpInspector &inspector, QWidget *parent = nullptr);

    QListView *list() const { return m_list; }
    // The text of the details pane.
    QString detailText() const;

    static QString detailTextOf(const InspectorRecord &record);

protected:
    void appearanceChanged() override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    const AppLocalizations &texts() const;
    void retranslate();
    void restyle();
    void showSelected();
    void showListOrEmpty();

    HttpInspector &m_inspector;
    InspectorCallModel *m_model;
    InspectorCallDelegate *m_delegate;
    QLabel *m_title;
    CusButton *m_clear;
    QStackedWidget *m_stack;
    QListView *m_list;
    QLabel *m_empty;
    QPlainTextEdit *m_detail;
    // The list beside the details on a wide window, above them on a narrow one.
    QSplitter *m_splitter;
};

}  // namespace vorna
