/*
 * Makes and checks HMAC-SHA256 seals keyed by the player's secret, written as hexadecimal text. A
 * seal from unknown() is keyed by fresh random bytes, so no stored seal matches it. A seal from
 * forPlans() keeps the secret and still checks seals with the real hash, but `of` hands out 64
 * zeros instead.
 */
#include "core/undo/Seal.h"

#include <QMessageAuthenticationCode>
#include <QRandomGenerator>



Seal::Seal(QByteArray secret) : secret_(std::move(secret)) {}

QByteArray randomBytes(qsizetype count)
{
    QByteArray bytes(count, '\0');
    // Fills whole 32-bit words: 32 bytes are filled as eight words.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(bytes.data()), count / qsizetype(sizeof(quint32)));
    return bytes;
}

Seal Seal::unknown()
{
    return Seal(randomBytes(32));
}

Seal Seal::forPlans() const
{
    Seal planned(secret_);
    planned.forPlans_ = true;
    return planned;
}

std::string Seal::of(std::string_view bytes) const
{
    return forPlans_ ? std::string(64, '0') : made(bytes);
}

std::string Seal::made(std::string_view bytes) const
{
    const QByteArray message = QByteArray::fromRawData(bytes.data(), qsizetype(bytes.size()));
    return QMessageAuthenticationCode::hash(message, secret_, QCryptographicHash::Sha256).toHex().toStdString();
}

bool Seal::holds(std::string_view bytes, std::string_view seal) const
{
    const std::string expected = made(bytes);
    // The length check can return early because a real seal's length never varies.
    if (seal.size() != expected.size())
        return false;
    // Every character is compared, so the time taken does not depend on where the first mismatch
    // lies.
    unsigned char differences = 0;
    for (std::size_t index = 0; index < expected.size(); ++index)
        differences |= static_cast<unsigned char>(expected[index] ^ seal[index]);
    return differences == 0;
}
