#pragma once
// Objects of this process that a drag carries from one of the program's
// windows to another. A drag names such an object by an opaque token, never by
// its address: a receiver looks the token up here and gets the object only when
// it is still registered under the same type. Tokens are never reused within a
// process, so a token that outlived its object finds nothing.
//
// Every drag the program starts is marked with this process's origin; data from
// another process (another instance of the program, or any other program) can
// carry tokens that mean nothing here and is told apart by that mark.
//
// The registry does not own the objects: the source registers an object for
// the time of its drag (CScopedDragToken) and the object outlives the drag.
// Safe to use from any thread.

#include <QString>

#include <cstdint>
#include <mutex>
#include <typeindex>
#include <unordered_map>

class QMimeData;

using DragToken = std::uint64_t;

class CDragObjectRegistry {
public:
    static CDragObjectRegistry& Instance();

    // A fresh token for the object; 0 (never a token) for a null object.
    template <typename T>
    DragToken Register(T* object)
    {
        return RegisterObject(object, std::type_index(typeid(T)));
    }
    void Unregister(DragToken token);

    // The object registered under the token with exactly this type; null for
    // an unknown token, a token of another type and a token that was removed.
    template <typename T>
    T* Find(DragToken token) const
    {
        return static_cast<T*>(FindObject(token, std::type_index(typeid(T))));
    }

    // The token as it travels in text, and back: only a plain decimal number
    // reads as a token, anything else is 0.
    static QString TokenText(DragToken token);
    static DragToken TokenFromText(const QString& text);

    // A mark unique to this run of this process.
    static QString ProcessOrigin();
    static void MarkOrigin(QMimeData* data);
    static bool IsFromThisProcess(const QMimeData* data);

private:
    struct TEntry {
        void* object;
        std::type_index type;
    };

    CDragObjectRegistry() = default;
    DragToken RegisterObject(void* object, std::type_index type);
    void* FindObject(DragToken token, std::type_index type) const;

    mutable std::mutex m_lock;
    std::unordered_map<DragToken, TEntry> m_entries;
    DragToken m_lastToken = 0;
};

// Registers an object for the lifetime of this value (the time of one drag).
class CScopedDragToken {
public:
    template <typename T>
    explicit CScopedDragToken(T* object)
        : m_token(CDragObjectRegistry::Instance().Register(object))
    {
    }
    ~CScopedDragToken() { CDragObjectRegistry::Instance().Unregister(m_token); }
    CScopedDragToken(const CScopedDragToken&) = delete;
    CScopedDragToken& operator=(const CScopedDragToken&) = delete;

    DragToken Token() const { return m_token; }
    QString Text() const { return CDragObjectRegistry::TokenText(m_token); }

private:
    DragToken m_token;
};
