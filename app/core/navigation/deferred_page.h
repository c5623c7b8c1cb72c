#pragma once

#include "deferred_library.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <functional>

namespace vorna {

// A page built from a library loaded on demand: its own page at once when the library is
// loaded; until then the page frame with the flame loader, or, when the load failed, the
// error card whose retry loads again.
class DeferredPage final : public QWidget
{
    Q_OBJECT

public:
    // Builds the page as a child of its parent; runs only once the library is loaded.
    using Builder = std::function<QWidget *(QWidget *parent)>;

    DeferredPage(DeferredLibrary library, Builder builder, QWidget *parent = nullptr);

    // The built page; null while the library is not loaded.
    QWidget *page() const { return m_page; }
    bool failed() const { return m_failed; }
    // The loader or the error card while there is no page.
    QWidget *placeholder() const { return m_placeholder; }
    // What a navigator's page shows: the built page of a DeferredPage (null while its library
    // loads), any other page itself.
    static QWidget *shownPage(QWidget *page);

    // Clears the failure, shows the loader and loads again.
    void retry();

protected:
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void rebuild();
    void startLoad();
    QCoro::Task<void> awaitLoad();

    DeferredLibrary m_library;
    Builder m_builder;
    QWidget *m_page = nullptr;
    QWidget *m_placeholder = nullptr;
    bool m_failed = false;
    bool m_shown = false;
};

}  // namespace vorna
