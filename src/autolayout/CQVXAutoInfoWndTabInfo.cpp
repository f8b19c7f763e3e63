/*
 * Builds five label and value pairs with separators and fills them from a photo's record. The
 * pairs are held together by position alone: index 0 to 4 means the same fact in the label
 * messages, the texts of ShowFileInfo and the rectangles of LayoutControls, so a change of order
 * has to be made in all of them. The pane writes into the tab's record through GetFileInfo and
 * then calls ShowFileInfo, which brings it into the labels.
 */
#include "autolayout/CQVXAutoInfoWndTabInfo.h"

#include "autolayout/InfoPaneRules.h"
#include "foundation/FoundationServices.h"
#include "foundation/ProgramMessages.h"
#include "model/IModelColourProfiles.h"
#include "platform/Geometry.h"
#include "shared/IccColorTransforms.h"
#include "ui/CQVXSeparator.h"
#include "ui/ControlIds.h"

#include <QLabel>

#include <vector>

namespace {

constexpr int kAutoLabels[5] = {kMsgAutoLayoutFileNameLabel, kMsgAutoLayoutPixelSize, kMsgAutoLayoutFileSize,
                                kMsgAutoLayoutDateTaken, kMsgAutoLayoutColourProfile};
constexpr int kSeparatorIcon = 778;

} // namespace

CQVXAutoInfoWndTabInfo::CQVXAutoInfoWndTabInfo(QWidget* parent, IInfoTabHost* host,
                                               const IModelColourProfiles* profiles)
    : CQVXAutoInfoWndTabInfo(parent, host, profiles, kAutoLabels, 867)
{
}

CQVXAutoInfoWndTabInfo::CQVXAutoInfoWndTabInfo(QWidget* parent, IInfoTabHost* host,
                                               const IModelColourProfiles* profiles, const int labelMessages[5],
                                               int formId)
    : CQVXInfoTabBase(parent, host, 20, 10), m_profiles(profiles)
{
    SetDlgCtrlID(this, formId);
    QWidget* content = GetContent();
    for (int i = 0; i < 5; ++i) {
        m_separators[i] = new CQVXSeparator(content);
        SetDlgCtrlID(m_separators[i], 1280 + i);
        m_separators[i]->m_mode = 2;
        m_separators[i]->m_imageWidth = 12;
        m_separators[i]->m_imageHeight = 12;
        m_separators[i]->SetImage(kSeparatorIcon);
        m_labels[i] = new QLabel(GetFoundationMessageText(labelMessages[i]), content);
        // Label and value ids alternate: fact 2 has label 1274 and value 1275. The separators
        // follow the last value's 1279 with 1280 to 1284.
        SetDlgCtrlID(m_labels[i], 1270 + 2 * i);
        m_values[i] = new QLabel(QString::fromLatin1(kNoInfoValue), content);
        SetDlgCtrlID(m_values[i], 1271 + 2 * i);
        // As plain text, characters such as & or < in a file name appear as they are instead of
        // being read as markup.
        for (QLabel* label : {m_labels[i], m_values[i]})
            label->setTextFormat(Qt::PlainText);
    }
    resize(width(), 160);
}

QString CQVXAutoInfoWndTabInfo::GetValueText(int fact) const
{
    return fact >= 0 && fact < 5 ? m_values[fact]->text() : QString();
}

QString CQVXAutoInfoWndTabInfo::GetLabelText(int fact) const
{
    return fact >= 0 && fact < 5 ? m_labels[fact]->text() : QString();
}

void CQVXAutoInfoWndTabInfo::ShowFileInfo(const TQVXFileInfo& info)
{
    // The pane passes the tab's own record, which needs no copy; a record from elsewhere is
    // copied.
    if (&info != &m_info)
        m_info = info;
    const QString none = QString::fromLatin1(kNoInfoValue);
    const QString texts[4] = {m_info.fileName, m_info.pixelSize, m_info.fileSize, m_info.shootingDate};
    for (int i = 0; i < 4; ++i)
        m_values[i]->setText(texts[i].isEmpty() ? none : texts[i]);
    // Handled apart from the other four because empty has two meanings here: with a file name it
    // stands for sRGB, without one there is no photo.
    QString profile = m_info.colourProfile;
    if (profile.isEmpty())
        profile = m_info.fileName.isEmpty() || !m_profiles ? none
                                                           : GetIccProfileDescription(m_profiles->GetSRGBProfilePath());
    m_values[4]->setText(profile);
    update();
}

int CQVXAutoInfoWndTabInfo::LayoutControls(int width)
{
    std::vector<RECT> rects;
    const int height = LayoutInfoTabControls(width, &rects);
    // Separator 1280 first, then per fact its label, value and the separator below.
    size_t next = 0;
    // `next` steps through 15 rectangles: 0 is the top separator, fact 0 takes 1 to 3, and fact 4
    // takes 13 and 14, with no separator after it. LayoutInfoTabControls has to supply them in
    // this order and number, as the index is not checked.
    m_separators[0]->setGeometry(ToQRect(rects[next++]));
    for (int i = 0; i < 5; ++i) {
        m_labels[i]->setGeometry(ToQRect(rects[next++]));
        m_values[i]->setGeometry(ToQRect(rects[next++]));
        if (i < 4)
            m_separators[i + 1]->setGeometry(ToQRect(rects[next++]));
    }
    return height;
}
