#pragma once
// Every web test talks to a local scripted HTTPS server that the client
// trusts, with fake application and user-interface services handed to the clients and a
// fresh cookie store.

#include "platform/Http.h"

#include "foundation/AppFolders.h"

#include "support/FakeUiServices.h"
#include "support/FakeWebServices.h"
#include "support/HttpsTestServer.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

class CWebTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(CHttpsTestServer::TrustedCaFile().isEmpty()) << "openssl could not make a certificate";
        ASSERT_TRUE(server.IsListening());
        SetHttpCaFile(CHttpsTestServer::TrustedCaFile());
        SetHttpLimits(0, 0);
        ClearHttpCookies();
        web.serviceBase = server.Base();
    }
    void TearDown() override { SetHttpLimits(0, 0); }

    static QString ReplyPath(const QString& name) { return QDir(GetAppFolderPath(APPFOLDER_DLCACHE)).filePath(name); }
    static QByteArray ReadFile(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    static bool WriteFile(const QString& path, const QByteArray& bytes)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
    }

    CHttpsTestServer server;
    CFakeWebServices web;
    CFakeUiServices ui;
    // What every client and dialog under test is handed.
    TWebRoles roles{&web, &ui};
};
