#pragma once
// Base of every exception the kernel and the parser raise on purpose.
#include <memory>
#include <stdexcept>
#include <string>

#include "mf/kernel/Export.hpp"

namespace nuvo {

// what() is a C string and so ends at the first NUL byte; a message that quotes the input may
// hold more, and message() gives all of it.
class MFKERNEL_EXPORT MessageException : public std::runtime_error {
public:
    explicit MessageException(std::string const& message)
        : std::runtime_error(message), mMessage(std::make_shared<std::string const>(message)) {}
    std::string const& message() const noexcept { return *mMessage; }

private:
    std::shared_ptr<std::string const> mMessage;  // shared, so that copies cannot throw
};

// A value was asked for as a type it does not hold.
class MFKERNEL_EXPORT BadGet : public MessageException {
public:
    explicit BadGet(std::string const& what) : MessageException("bad get: " + what) {}
};

// An identifier longer than the 63 characters an identifier may have.
class MFKERNEL_EXPORT InvalidOrnId : public MessageException {
public:
    explicit InvalidOrnId(std::string const& text);
    std::string const& text() const { return mText; }

private:
    std::string mText;
};

// A message id that is not empty and not identifiers joined by ":".
class MFKERNEL_EXPORT InvalidMessageId : public MessageException {
public:
    explicit InvalidMessageId(std::string const& text);
    std::string const& text() const { return mText; }

private:
    std::string mText;
};

// An identifier path with fewer ids than it needs.
class MFKERNEL_EXPORT IdPathTooShort : public MessageException {
public:
    IdPathTooShort(unsigned long expected, unsigned long actual);
};

}  // namespace nuvo
