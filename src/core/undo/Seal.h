#pragma once

#include <QByteArray>

#include <string>
#include <string_view>

// A seal that only this program, run by this player, can make: an HMAC-SHA256 keyed with a random
// secret of the player's. The undo area and the kept original eaw.exe carry one, so that what a
// download plants under their names is known for foreign.
class Seal {
public:
    explicit Seal(QByteArray secret);
    // A seal no record holds, for reading where the player has no secret yet.
    static Seal unknown();
    // The same seal for a change that is only planned, whose records never reach the disk: it
    // checks seals as this one does, and makes none (each is 64 zeros, which never holds).
    Seal forPlans() const;

    // The seal of `bytes`, as 64 hexadecimal digits.
    std::string of(std::string_view bytes) const;
    // Whether `seal` is the seal of `bytes`, compared in a time that does not tell how much of it
    // matched.
    bool holds(std::string_view bytes, std::string_view seal) const;

private:
    std::string made(std::string_view bytes) const;

    QByteArray secret_;
    bool forPlans_ = false;
};

// `count` bytes from the system's source of randomness (count a multiple of 4): secrets and
// identities no one can guess.
QByteArray randomBytes(qsizetype count);
