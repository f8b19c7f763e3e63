#pragma once
// The application's side of the page view's context menu for tests: a small
// message table ("#n" for numbers it does not list, the tooltip formats with
// plain conversions), a test-mode field and an open-with list that keeps the
// last five programs.

#include "editor/IQVXContextMenuHost.h"

#include <map>

class CFakeContextMenuHost : public IQVXContextMenuHost {
public:
    QString GetMessageText(int number) const override
    {
        const auto it = formats.find(number);
        return it != formats.end() ? it->second : QStringLiteral("#%1").arg(number);
    }
    bool IsTestMode() const override { return testMode; }
    QStringList GetOpenWithPrograms() const override { return programs; }
    void AddOpenWithProgram(const QString& program) override
    {
        if (programs.contains(program))
            return;
        programs.append(program);
        while (programs.size() > 5)
            programs.removeFirst();
    }
    void ConfirmOpenWithApplication() override { ++confirmations; }

    std::map<int, QString> formats{
        {1982, QStringLiteral("%g|%g mm")},  {1981, QStringLiteral("%g|%g in")},
        {1983, QStringLiteral("%g|%g px")},  {1984, QStringLiteral("%g|%g %%")},
        {1968, QStringLiteral("%g%%")},      {1985, QStringLiteral("line %s to %s")},
        {1986, QStringLiteral("at %s size %s turned %g")},
        {1987, QStringLiteral("%s at %s size %s turned %g by %s")},
        {1988, QStringLiteral("resolution 0")}, {1989, QStringLiteral("resolution 1")},
        {1990, QStringLiteral("explanation")},  {2050, QStringLiteral("uncovered")},
    };
    bool testMode = false;
    QStringList programs;
    int confirmations = 0;
};
