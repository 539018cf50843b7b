#include "client/model/QVContentEntryLogin.h"

#include <utility>

std::shared_ptr<QVContentEntryLogin> QVContentEntryLogin::qvContentEntryLogin(
    Field server, Field port, Field accountID, Field password)
{
    auto login = std::make_shared<QVContentEntryLogin>();
    login->setResourceType(0);
    login->setServer(std::move(server));
    login->setPort(std::move(port));
    login->setAccountID(std::move(accountID));
    login->setPassword(std::move(password));
    return login;
}

QVContentEntryLogin::Field QVContentEntryLogin::read(const Field& field) const
{
    std::lock_guard guard(loginLock_);
    return field;
}

void QVContentEntryLogin::write(Field& field, Field value)
{
    Field old;
    {
        std::lock_guard guard(loginLock_);
        old = std::exchange(field, std::move(value));
    }
}

QVContentEntryLogin::Field QVContentEntryLogin::accountID() const
{
    return read(accountID_);
}
void QVContentEntryLogin::setAccountID(Field value)
{
    write(accountID_, std::move(value));
}
QVContentEntryLogin::Field QVContentEntryLogin::password() const
{
    return read(password_);
}
void QVContentEntryLogin::setPassword(Field value)
{
    write(password_, std::move(value));
}
QVContentEntryLogin::Field QVContentEntryLogin::server() const
{
    return read(server_);
}
void QVContentEntryLogin::setServer(Field value)
{
    write(server_, std::move(value));
}
QVContentEntryLogin::Field QVContentEntryLogin::port() const
{
    return read(port_);
}
void QVContentEntryLogin::setPort(Field value)
{
    write(port_, std::move(value));
}
QVContentEntryLogin::Field QVContentEntryLogin::session() const
{
    return read(session_);
}
void QVContentEntryLogin::setSession(Field value)
{
    write(session_, std::move(value));
}
QVContentEntryLogin::Field QVContentEntryLogin::deviceID() const
{
    return read(deviceID_);
}
void QVContentEntryLogin::setDeviceID(Field value)
{
    write(deviceID_, std::move(value));
}
QVContentEntryLogin::Field QVContentEntryLogin::customerID() const
{
    return read(customerID_);
}
void QVContentEntryLogin::setCustomerID(Field value)
{
    write(customerID_, std::move(value));
}
