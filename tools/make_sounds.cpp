// Synthesises the program's eight sounds and writes them as WAVE files
// (PCM, 22050 Hz, mono, 16 bit) into a folder:
//
//   make_sounds assets/sounds
//
// The output is the same on every run (the noise comes from a fixed seed), so
// the committed files can be made again and compared.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr int Rate = 22050;
constexpr double Pi = std::numbers::pi;

using Samples = std::vector<double>;

Samples Silence(double seconds) { return Samples(size_t(std::lround(seconds * Rate)), 0.0); }

// Adds source into target from the given time on, growing target as needed.
void Mix(Samples& target, const Samples& source, double at, double gain = 1.0)
{
    const size_t start = size_t(std::lround(at * Rate));
    if (target.size() < start + source.size())
        target.resize(start + source.size(), 0.0);
    for (size_t i = 0; i < source.size(); ++i)
        target[start + i] += gain * source[i];
}

// Brings the end of a piece smoothly to silence, so that cutting it off
// does not click.
void FadeOut(Samples& s, double seconds)
{
    const size_t n = std::min(s.size(), size_t(std::lround(seconds * Rate)));
    for (size_t i = 0; i < n; ++i)
        s[s.size() - 1 - i] *= 0.5 - 0.5 * std::cos(Pi * double(i) / double(n));
}

// A fixed-seed white noise source in -1..1.
class Noise {
public:
    double next()
    {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 7;
        m_state ^= m_state << 17;
        return double(m_state >> 11) / double(1ull << 52) - 1.0;
    }

private:
    uint64_t m_state = 0x9e3779b97f4a7c15ull;
};

// A mallet tone: a few harmonics, each dying away faster than the one below,
// with a soft onset so that nothing clicks.
Samples Mallet(double freq, double seconds, double decay)
{
    const double partials[][2] = {{1.0, 1.0}, {2.0, 0.28}, {3.0, 0.09}, {4.01, 0.05}};
    Samples out = Silence(seconds);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / Rate;
        double v = 0;
        for (const auto& p : partials) {
            if (freq * p[0] >= Rate / 2.0)
                continue;
            v += p[1] * std::exp(-t * decay * (0.6 + 0.4 * p[0])) * std::sin(2 * Pi * freq * p[0] * t);
        }
        const double attack = std::min(1.0, t / 0.006);
        out[i] = v * attack;
    }
    FadeOut(out, 0.02);
    return out;
}

// The rustle of a card: noise through a band-pass whose centre glides from
// one frequency to another, under a fast exponential envelope. The filter is
// a state-variable one in trapezoidal form, stable at every centre.
Samples Flick(Noise& noise, double seconds, double fromHz, double toHz, double tau, double q)
{
    Samples out = Silence(seconds);
    double ic1 = 0, ic2 = 0;
    const double k = 1.0 / q;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / Rate;
        const double fc = fromHz * std::pow(toHz / fromHz, t / seconds);
        const double g = std::tan(Pi * fc / Rate);
        const double a1 = 1.0 / (1.0 + g * (g + k));
        const double a2 = g * a1;
        const double a3 = g * a2;
        const double v3 = noise.next() - ic2;
        const double v1 = a1 * ic1 + a2 * v3;
        const double v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2 * v1 - ic1;
        ic2 = 2 * v2 - ic2;
        const double attack = std::min(1.0, t / 0.0015);
        out[i] = v1 * attack * std::exp(-t / tau);
    }
    FadeOut(out, 0.006);
    return out;
}

// A soft low knock: a falling sine under a short envelope.
Samples Thump(double fromHz, double toHz, double seconds, double tau)
{
    Samples out = Silence(seconds);
    double phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / Rate;
        const double fc = fromHz * std::pow(toHz / fromHz, t / seconds);
        phase += 2 * Pi * fc / Rate;
        const double attack = std::min(1.0, t / 0.002);
        out[i] = std::sin(phase) * attack * std::exp(-t / tau);
    }
    FadeOut(out, 0.006);
    return out;
}

// Scales to the given peak and fades the last milliseconds to silence.
void Finish(Samples& s, double peak)
{
    double max = 0;
    for (double v : s)
        max = std::max(max, std::abs(v));
    if (max > 0)
        for (double& v : s)
            v *= peak / max;
    FadeOut(s, 0.008);
}

double Note(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// Game start: a gentle rising fifth, both notes ringing together at the end.
Samples Start()
{
    Samples s;
    Mix(s, Mallet(Note(67), 0.42, 9), 0.0, 0.8);  // G4
    Mix(s, Mallet(Note(74), 0.32, 10), 0.10);     // D5
    Finish(s, 0.45);
    return s;
}

// A card lifted: a short, bright flick.
Samples CardUp(Noise& noise)
{
    Samples s = Flick(noise, 0.045, 4000, 2500, 0.010, 1.2);
    Finish(s, 0.40);
    return s;
}

// A card laid down: a soft tap with a little body.
Samples CardDown(Noise& noise)
{
    Samples s = Flick(noise, 0.055, 2000, 900, 0.011, 1.2);
    Mix(s, Thump(210, 140, 0.050, 0.012), 0.0, 0.25);
    Finish(s, 0.42);
    return s;
}

// Cards going home on their own: three quick rising notes.
Samples AutoPlay()
{
    Samples s;
    const int notes[] = {72, 76, 79};  // C5 E5 G5
    for (int i = 0; i < 3; ++i)
        Mix(s, Mallet(Note(notes[i]), 0.14, 26), 0.05 * i, 0.8 + 0.1 * i);
    Finish(s, 0.38);
    return s;
}

// A move taken back or replayed: a card flicked across the table.
Samples Undo(Noise& noise)
{
    Samples s = Flick(noise, 0.085, 3200, 1300, 0.020, 1.0);
    Mix(s, Flick(noise, 0.040, 4500, 3000, 0.007, 1.2), 0.004, 0.3);
    Finish(s, 0.42);
    return s;
}

// A game won: a rising arpeggio that ends on the octave.
Samples Win()
{
    Samples s;
    const int notes[] = {72, 76, 79, 84};  // C5 E5 G5 C6
    for (int i = 0; i < 4; ++i) {
        const bool last = i == 3;
        Mix(s, Mallet(Note(notes[i]), last ? 0.36 : 0.30, last ? 8 : 12), 0.085 * i, last ? 1.0 : 0.75);
    }
    Finish(s, 0.45);
    return s;
}

// A row dealt from the stock: a short riffle of cards.
Samples Stock(Noise& noise)
{
    Samples s;
    for (int i = 0; i < 5; ++i)
        Mix(s, Flick(noise, 0.040, 3600 - 250 * i, 1800, 0.008, 1.2), 0.026 * i, 1.0 - 0.12 * i);
    Finish(s, 0.40);
    return s;
}

// A choice made: a single soft blip.
Samples Sel()
{
    Samples s = Mallet(Note(81), 0.09, 40);  // A5
    Finish(s, 0.32);
    return s;
}

void Put16(std::string& out, uint16_t v)
{
    out.push_back(char(v & 0xff));
    out.push_back(char(v >> 8));
}

void Put32(std::string& out, uint32_t v)
{
    Put16(out, uint16_t(v & 0xffff));
    Put16(out, uint16_t(v >> 16));
}

std::string WaveImage(const Samples& s)
{
    const uint32_t dataBytes = uint32_t(s.size() * 2);
    std::string out;
    out += "RIFF";
    Put32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    Put32(out, 16);
    Put16(out, 1);         // PCM
    Put16(out, 1);         // mono
    Put32(out, Rate);
    Put32(out, Rate * 2);  // bytes per second
    Put16(out, 2);         // block align
    Put16(out, 16);        // bits per sample
    out += "data";
    Put32(out, dataBytes);
    for (double v : s) {
        const double clamped = std::clamp(v, -1.0, 1.0);
        Put16(out, uint16_t(int16_t(std::lround(clamped * 32767))));
    }
    return out;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_sounds FOLDER\n");
        return 2;
    }
    const std::string folder = argv[1];
    Noise noise;
    const std::pair<const char*, std::function<Samples()>> sounds[] = {
        {"START", [] { return Start(); }},
        {"CARDUP", [&] { return CardUp(noise); }},
        {"CARDDOWN", [&] { return CardDown(noise); }},
        {"AUTOPLAY", [] { return AutoPlay(); }},
        {"UNDO", [&] { return Undo(noise); }},
        {"WIN", [] { return Win(); }},
        {"STOCK", [&] { return Stock(noise); }},
        {"SEL", [] { return Sel(); }},
    };
    for (const auto& [name, make] : sounds) {
        const Samples samples = make();
        const std::string image = WaveImage(samples);
        const std::string path = folder + "/" + name + ".wav";
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(image.data(), std::streamsize(image.size()));
        if (!file) {
            std::fprintf(stderr, "make_sounds: cannot write %s\n", path.c_str());
            return 1;
        }
        std::printf("%-9s %5.0f ms %6zu bytes\n", name, 1000.0 * double(samples.size()) / Rate, image.size());
    }
    return 0;
}
