#pragma once
// The product picture of a product page, written once for the four pages
// that show one: for every change of the chosen product one worker thread
// asks the maker's service for the picture entry of the product code,
// compares the stored copy's SHA-256 with it, downloads a new copy when it is
// missing or differs, and reports by posting; the page then shows the stored
// picture of the code (or "default.jpg" while no book type is chosen, or when
// the code's picture is missing or unreadable; otherwise the window keeps what
// it showed).
//
// Threads: the worker touches no widget; it reads its stop state and writes
// only the picture files. StopProductPicture sets the stop state (which the
// client's transfer polls too), joins the worker and handles its report
// itself; the report still posted is then dropped by its generation. So no
// worker outlives its page and a stop never waits for a network timeout.
//
// The window is not owned; it must outlive this object.

#include "platform/AppMessage.h"

#include <QString>

#include <atomic>
#include <memory>
#include <thread>

class CKD_ImageWndOrg;

// Message of the worker to its page: wParam the job's generation, lParam 0
// when the job went through, 1 when stopped or without an entry.
constexpr UINT WM_QVX_PICTURETHREADDONE = WM_USER + 500;

class CQVXProductPicture : public CAppMessageObject {
public:
    explicit CQVXProductPicture(CKD_ImageWndOrg* window);
    ~CQVXProductPicture() override;

    // Decides between the code's picture and "default.jpg" when shown.
    void SetBookTypeChosen(bool chosen) { m_bookTypeChosen = chosen; }
    const QString& GetProductCode() const { return m_productCode; }

    void StartProductPicture(const QString& code);
    void StopProductPicture();
    void OnShowProductPicture();
    bool IsRunning() const { return m_thread.joinable(); }

    // The stored picture of a code; empty for a code that names no file.
    static QString PicturePath(const QString& code);

protected:
    LRESULT OnAppMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void OnPictureThreadDone(WPARAM generation);

    CKD_ImageWndOrg* m_window; // not owned
    QString m_productCode = QStringLiteral("default");
    bool m_bookTypeChosen = false;
    std::thread m_thread;
    // 3 idle, 0 running, 1 stop requested; shared with the running worker.
    std::shared_ptr<std::atomic<int>> m_state;
    WPARAM m_generation = 0;
};
