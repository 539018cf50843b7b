#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "client/model/QVContentEntry.h"

// The back-office address, the subscriber's credentials and the session of one login: what every
// request of the content manager reads for its server, port and session cookie. The login
// sequence makes it; the content manager stores the session cookie when the login succeeds; the
// login sequence adds the device and customer identifiers from the follow reply.
//
// Resource type 0, no root tag name, never filled from a reply. Every field may be absent; each
// getter and setter is safe against concurrent use. The password and the session are secrets:
// they are never logged.
class QVContentEntryLogin : public QVContentEntry {
public:
    using Field = std::optional<std::string>;

    static std::shared_ptr<QVContentEntryLogin> qvContentEntryLogin(
        Field server, Field port, Field accountID, Field password);

    Field accountID() const;
    void setAccountID(Field value);
    Field password() const;
    void setPassword(Field value);
    Field server() const;
    void setServer(Field value);
    Field port() const;
    void setPort(Field value);
    Field session() const;
    void setSession(Field value);
    Field deviceID() const;
    void setDeviceID(Field value);
    Field customerID() const;
    void setCustomerID(Field value);

private:
    Field read(const Field& field) const;
    void write(Field& field, Field value);

    mutable std::mutex loginLock_;  // a leaf lock: guards the seven fields
    Field accountID_;
    Field password_;
    Field server_;
    Field port_;
    Field session_;
    Field deviceID_;
    Field customerID_;
};
