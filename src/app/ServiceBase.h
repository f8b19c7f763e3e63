#pragma once
// The maker's service base, scheme and host ("https://host"), one setting for
// every address of the service: the Help menu's links and the service client.
// Empty when not set: then nothing is requested or opened.

#include <QString>

class CRegistry;

QString ReadServiceBase(const CRegistry& registry);
