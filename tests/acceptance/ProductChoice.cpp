/*
 * Ready-made answers for two modal windows. Each one tells its window by a cast and returns false,
 * or 0 for the count, when handed another.
 */
#include "ProductChoice.h"

#include "dialogs/CDialogGuide.h"
#include "dialogs/CQVXGuideTextBtn.h"
#include "dialogs/project/CDialogProjectCreater.h"
#include "dialogs/project/CDialogProjectCreaterTab.h"

#include <QComboBox>
#include <QPushButton>

bool ChooseNewBook(QWidget* window)
{
    auto* guide = dynamic_cast<CDialogGuide*>(window);
    if (!guide)
        return false;
    guide->m_btnNew->click();
    return true;
}

CModalAnswers::Answer CreateBook(int type, QStringList* chosen)
{
    // The answer runs after this call has returned, so `chosen` must stay alive until then.
    return [type, chosen](QWidget* window) {
        auto* dialog = dynamic_cast<CDialogProjectCreaterTab*>(window);
        if (!dialog)
            return false;
        CDialogProjectCreater* page = dialog->GetProductPage();
        for (int level = 0; level < 5; ++level) {
            QComboBox* list = page->GetList(level);
            // Entry 0 is the prompt, so a list of one entry offers nothing to choose.
            if (!list || !list->isEnabled() || list->count() < 2)
                continue;
            CModalAnswers::ChooseInList(list, level == 0 ? type : 1);
            if (chosen)
                chosen->append(list->currentText());
        }
        page->GetOKButton()->click();
        return true;
    };
}

int CountBookTypes(QWidget* window)
{
    auto* dialog = dynamic_cast<CDialogProjectCreaterTab*>(window);
    // The prompt is not counted: four entries mean three types.
    return dialog ? dialog->GetProductPage()->GetList(0)->count() - 1 : 0;
}
