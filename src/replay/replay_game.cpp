/*
 * Replays a logged game on a headless, offline app and reads the score from the page that follows
 * it. replayGame starts the app, moves the clock to the logged start, lets prepare write the
 * settings into the shared state, opens the game page and feeds the events through dispatch at
 * their slots. The replayed game records a log of its own, and its end frame and events must equal
 * those of the input. A mismatch throws ReplayRefused, so a result is returned for a replay that
 * agrees with its log.
 */
#include "replay/replay_game.h"

#include "app/pagine.h"
#include "platform/headless/headless_platform.h"
#include "shell/app.h"

namespace tizzo {

namespace {

// Start-up settles (the loading page, its first timers) within this many slots before a game
// can begin; a game that starts earlier starts from wherever the app then stands.
constexpr std::uint64_t kSettleSlots = 180;
// The wipe from the game to its result page.
constexpr std::uint64_t kResultSlots = 150;

// Must run before the game page is loaded, since these values are its settings. A challenge taken
// sets no seed or level here; its text is handed over instead, once its hash matches the log's.
void prepare(App& app, const ReplayInput& in) {
    const replay::Log& log = in.log;
    auto& st = app.stato;
    st.loggato = true;
    st.user_id = std::string("1");
    st.grillMix = log.grillMix;
    switch (log.mode) {
        case replay::Mode::Classic:
            st.inSfida = false;
            st.user_livello = log.level;
            app.replay.issuedSeed = log.seed;
            break;
        case replay::Mode::ChallengeMade:
            st.inSfida = true;
            st.sfidante = true;
            st.sfida_livello = log.level;
            st.sfida_tempo = log.duration;
            app.replay.issuedSeed = log.seed;
            break;
        case replay::Mode::ChallengeTaken:
            if (replay::challengeTextHash(in.challenge) != log.challengeHash)
                throw ReplayRefused("the challenge text is not the one the log played");
            st.inSfida = true;
            st.sfidante = false;
            st.sfida_stringa = in.challenge;
            break;
    }
}

void dispatch(HeadlessPlatform& hp, const replay::Event& e) {
    using K = replay::EventKind;
    switch (e.kind) {
        case K::TouchDown:
        case K::TouchMove:
        case K::TouchUp:
        case K::TouchCancel:
            // The cast relies on the four touch kinds having the same numeric values as the
            // TouchPhase entries; reordering either enum breaks it.
            hp.stage.touch(static_cast<TouchPhase>(static_cast<int>(e.kind)), e.x, e.y);
            break;
        case K::Back:
            // Press and release go out in the same slot, as the log holds one event for both.
            hp.loop.dispatchKey({"back", true});
            hp.loop.dispatchKey({"back", false});
            break;
        case K::Suspend:
            hp.loop.dispatchSystem(SystemEvent::Suspend);
            break;
        case K::Resume:
            hp.loop.dispatchSystem(SystemEvent::Resume);
            break;
        case K::Gap:
            hp.loop.skipTo(hp.loop.frameIndex() + e.slots);
            break;
    }
}

}  // namespace

ReplayResult replayGame(const ReplayInput& in) {
    const replay::Log& log = in.log;
    HeadlessOptions o;
    o.assets = in.assets;
    o.documents = in.documents;
    o.temporary = in.temporary;
    o.offline = true;
    HeadlessPlatform hp(o);
    App app(hp.platform());
    registraPagine(app);
    hp.loop.runEvent([&] { app.avvio(); });
    // Stops one slot short of the start or at slot 180, whichever comes first: a start at 50 runs
    // to 49, a start at 1000 runs to 180 and jumps the rest.
    while (hp.loop.frameIndex() + 1 < log.startSlot && hp.loop.frameIndex() < kSettleSlots)
        hp.loop.advanceTo(EventLoop::frameTime(hp.loop.frameIndex() + 1));
    // The clock may already be past the logged start, by slot or by milliseconds, and the jump
    // below is meant to go forward.
    if (hp.loop.frameIndex() > log.startSlot || hp.loop.now() > log.startMs)
        throw ReplayRefused("the game starts before the app is up");
    hp.loop.jumpTo(log.startSlot, log.startMs);
    prepare(app, in);
    hp.loop.runEvent([&] {
        app.pages.impostaPaginaRichiesta("gioco");
        app.pages.caricaPagina();
    });
    if (app.pages.paginaCorrente() != "gioco" || app.stato.paginaAperta != "gioco")
        throw ReplayRefused("the game refuses the log's settings");

    // The game's end fills in the app's last log; until then it stays empty.
    app.replay.lastLog.clear();
    auto ended = [&] { return !app.replay.lastLog.empty(); };
    const std::uint64_t start = log.startSlot;
    for (const replay::Event& e : log.events) {
        // Event frames count from the game's start: with a start at 600, frame 12 is slot 612.
        // Events sharing a frame are dispatched in log order without advancing the clock between
        // them.
        const std::uint64_t slot = start + e.frame;
        if (slot > hp.loop.frameIndex()) hp.loop.advanceTo(EventLoop::frameTime(slot));
        // Tested after the advance, because the timers run on the way to this slot may have ended
        // the game.
        if (ended()) throw ReplayRefused("an input comes after the game's end");
        dispatch(hp, e);
    }
    // The end is a timer between the end frame and the next.
    const std::uint64_t last = start + log.endFrame + 1;
    while (!ended() && hp.loop.frameIndex() < last)
        hp.loop.advanceTo(EventLoop::frameTime(hp.loop.frameIndex() + 1));
    if (!ended()) throw ReplayRefused("the game does not end when the log says");

    const auto again = replay::decode(app.replay.lastLog);
    if (!again) throw ReplayRefused("the replayed game's own log is not whole");
    if (again->endFrame != log.endFrame)
        throw ReplayRefused("the game ends at frame " + std::to_string(again->endFrame) +
                            ", the log says " + std::to_string(log.endFrame));
    // Equal end frames are not enough: the inputs the game recorded must match the log's, in the
    // same order.
    if (again->events != log.events) throw ReplayRefused("the game heard other inputs");

    // The score sent is the result page's: a won classic game's bonus is added there.
    const std::uint64_t shown = hp.loop.frameIndex() + kResultSlots;
    while (app.pages.paginaCorrente() == "gioco" && hp.loop.frameIndex() < shown)
        hp.loop.advanceTo(EventLoop::frameTime(hp.loop.frameIndex() + 1));
    if (app.pages.paginaCorrente() == "gioco")
        throw ReplayRefused("no result page follows the game");

    ReplayResult r;
    r.score = app.stato.punteggio;
    r.orders = app.replay.lastOrders;
    // Filled for a challenge made, where the caller needs the text the game produced; in the other
    // modes it keeps its default.
    if (log.mode == replay::Mode::ChallengeMade) r.challenge = app.stato.sfida_stringa;
    r.frames = log.endFrame;
    return r;
}

}  // namespace tizzo
