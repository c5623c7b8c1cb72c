#pragma once

// A library of pages whose loads end when the test says, and a stand-in for a process's
// library for the life of a test.
#include "core/bloc/owner.h"
#include "core/navigation/deferred_library.h"
#include "core/navigation/deferred_page.h"
#include "core/network/shared_result.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/feedback/vorna_state_card.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>

#include <memory>
#include <stdexcept>
#include <utility>

namespace vorna::test {

// Each load waits until finish(), then succeeds or fails.
class ScriptedLibrary
{
public:
    ScriptedLibrary()
        : library([this]() -> QCoro::Task<void> {
            ++loads;
            auto gate = std::make_shared<SharedResult<bool>>();
            m_gate = gate;
            SharedAwaiter<bool> opened{gate};
            const bool ok = co_await opened;
            if (!ok)
                throw std::runtime_error("the library did not load");
        })
    {}

    void finish(bool ok)
    {
        if (const auto gate = std::exchange(m_gate, {}))
            gate->complete(ok);
        QCoreApplication::processEvents();
    }

    // Fails the load that page waits for, presses Retry on the error card the page shows
    // and lets the second load succeed.
    void failThenRetry(DeferredPage &page)
    {
        finish(false);
        settle();
        ASSERT_TRUE(page.failed());
        auto *card = page.placeholder()->findChild<VornaStateCard *>();
        ASSERT_TRUE(card && card->actionButton());
        const int before = loads;
        QTest::mouseClick(card->actionButton(), Qt::LeftButton);
        settle();
        EXPECT_EQ(loads, before + 1);
        finish(true);
        settle();
    }

    int loads = 0;
    DeferredLibrary library;

private:
    static void settle()
    {
        for (int turn = 0; turn < 10; ++turn)
            QCoreApplication::processEvents();
    }

    std::shared_ptr<SharedResult<bool>> m_gate;
};

// A library whose pages the suite links and adds to its own route table: loaded at once, as
// the role pages are after start-up's preload.
inline DeferredLibrary linkedLibrary()
{
    DeferredLibrary library([]() -> QCoro::Task<void> { co_return; });
    // Its load ends at once.
    launch(library.load());
    return library;
}

// Puts a library in the place of one the process holds, and the old one back at the end.
class LibraryInPlace
{
public:
    LibraryInPlace(DeferredLibrary &place, DeferredLibrary library)
        : m_place(place)
        , m_kept(std::exchange(place, std::move(library)))
    {}
    ~LibraryInPlace() { m_place = m_kept; }
    LibraryInPlace(const LibraryInPlace &) = delete;
    LibraryInPlace &operator=(const LibraryInPlace &) = delete;

private:
    DeferredLibrary &m_place;
    DeferredLibrary m_kept;
};

}  // namespace vorna::test
