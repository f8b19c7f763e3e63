// The start requests' role of the frame (its Selvaro panes and active page
// view): the same cases on the frame's adapter over a real frame and on the
// fake the start requests' tests use.

#include "frame/CFrameBookWindow.h"
#include "frame/CFrameCommandGroups.h"
#include "frame/CMainFrame.h"
#include "frame/FramePanes.h"
#include "panes/CFramePane.h"

#include "support/FakeFrameBookDialogs.h"
#include "support/FakeFrameBookHistory.h"
#include "support/FakeFrameFolders.h"
#include "support/FakeFrameOptions.h"
#include "support/FakeFrameQuestions.h"
#include "support/FakeFrameStartHost.h"
#include "support/ProjectFixture.h"

#include <gtest/gtest.h>

namespace {

// The frame's adapter, made as the frame makes its own, once the frame has
// the history that says whether a Selvaro photo list is in use.
class CRealStartHost {
public:
    CRealStartHost()
    {
        EXPECT_TRUE(m_frame.Create());
        m_frame.Groups().SetBookDialogs(m_dialogs, m_history, m_questions);
    }
    IFrameStartHost& Host() { return m_adapter; }
    CFakeFrameBookHistory& History() { return m_history; }
    bool SelvaroPanesShown() const
    {
        bool shown = false;
        for (CDockablePaneWithThumb* candidate : m_frame.Panes())
            if (auto* pane = dynamic_cast<CFramePane*>(candidate);
                pane && pane->GetPaneKind() == PANEKIND_SELVARO_FOLDER && !pane->isHidden())
                shown = true;
        return shown;
    }

private:
    CFakeFrameOptions m_options;
    CFakeFrameFolders m_folders;
    CFakeFrameBookDialogs m_dialogs;
    CFakeFrameBookHistory m_history;
    CFakeFrameQuestions m_questions;
    CMainFrame m_frame{m_options, m_folders};
    CFrameBookWindow m_adapter{m_frame};
};

class CFrameStartHostFakeSubject {
public:
    IFrameStartHost& Host() { return m_fake; }
    CFakeFrameBookHistory& History() { return m_history; }
    bool SelvaroPanesShown() const { return m_fake.m_selvaroPanesShown; }

private:
    CFakeFrameBookHistory m_history;
    CFakeFrameStartHost m_fake{m_history};
};

template <class Subject>
class FrameStartHostContractTest : public ::testing::Test, public CProjectFixture {
protected:
    std::unique_ptr<Subject> subject = std::make_unique<Subject>();
};

using FrameStartHostSubjects = ::testing::Types<CRealStartHost, CFrameStartHostFakeSubject>;
TYPED_TEST_SUITE(FrameStartHostContractTest, FrameStartHostSubjects);

} // namespace

TYPED_TEST(FrameStartHostContractTest, WithoutAPageWindowThereIsNoActiveView)
{
    EXPECT_EQ(this->subject->Host().GetActiveEditView(), nullptr);
}

TYPED_TEST(FrameStartHostContractTest, TheSelvaroPanesShowOnlyWhileAPhotoListIsInUse)
{
    const struct {
        const char* name;
        bool listInUse;
        bool show;
        bool shown;
    } cases[] = {
        {"shown", true, true, true},
        {"shown again", true, true, true},
        {"hidden", true, false, false},
        {"hidden again", true, false, false},
        {"no list", false, true, false},
        {"shown with a list", true, true, true},
        {"hidden without a list", false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        this->subject->History().m_selvaro = c.listInUse;
        this->subject->Host().ShowSelvaroPanes(c.show);
        EXPECT_EQ(this->subject->SelvaroPanesShown(), c.shown);
        // Reading the list again leaves the panes as they are.
        this->subject->Host().ReloadSelvaroPane();
        EXPECT_EQ(this->subject->SelvaroPanesShown(), c.shown);
    }
}
