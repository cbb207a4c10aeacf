#pragma once
// A switch for the engine's tests and fuzz targets, never for the programs: it changes how the
// engine works a result out, never what the result is, and it exists so that the tests can check
// exactly that.

namespace abacor::detail {

// While an instance lives, the calls of the thread that made it leave every term to the rounds
// over the text, however much of it the token rounds could take on. In the full edition the
// token rounds take every term they can, so without it no call would work those terms out the
// other way: the differential test and fuzz target work each term out both ways and compare.
// Instances nest; each one gives back the state it found. Other threads are not affected.
class TokenRoundsOff {
public:
    TokenRoundsOff();
    ~TokenRoundsOff();
    TokenRoundsOff(const TokenRoundsOff&) = delete;
    TokenRoundsOff& operator=(const TokenRoundsOff&) = delete;

private:
    bool m_previous;
};

}  // namespace abacor::detail
