#pragma once

#include <QString>
#include <cstdint>

// The last bar stream a symbology made, with everything it was made from. A symbol's stream is
// asked for to fit its box and again to draw it; the stream is a function of these arguments
// alone (the symbology's tables never change once made), so the same arguments give the kept
// stream. An empty stream (nothing to encode, or the tables not made yet) is not kept.
class BarStreamMemo {
public:
    template <typename Make>
    QString get(const QString &encoded, bool includeCheckDigit, double ratio, Make make) {
        if (m_made && m_includeCheckDigit == includeCheckDigit && m_ratio == ratio &&
            m_encoded == encoded)
            return m_stream;
        m_stream = make();
        m_encoded = encoded;
        m_includeCheckDigit = includeCheckDigit;
        m_ratio = ratio;
        m_made = !m_stream.isEmpty();
        return m_stream;
    }

private:
    bool m_made = false;
    QString m_encoded;
    bool m_includeCheckDigit = false;
    double m_ratio = 0;
    QString m_stream;
};
