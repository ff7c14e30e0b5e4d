"""The level's synthesised sounds (audio.md gives the synth's fields). Families of sounds
(footsteps) come from one function with a seed each, so they differ but match."""


def noise(gain=1.0, color=None, start=None, length=None, envelope=None, filter=None):
    layer = {"source": "noise"}
    if color:
        layer["color"] = color
    return _layer(layer, gain, start, length, envelope, filter)


def tone(source, frequency, end=None, gain=1.0, start=None, length=None, envelope=None, filter=None):
    layer = {"source": source, "frequency": frequency}
    if end is not None:
        layer["frequencyEnd"] = end
    return _layer(layer, gain, start, length, envelope, filter)


def _layer(layer, gain, start, length, envelope, filter):
    if gain != 1.0:
        layer["gain"] = gain
    if start is not None:
        layer["start"] = start
    if length is not None:
        layer["length"] = length
    if envelope:
        layer["envelope"] = envelope
    if filter:
        layer["filter"] = filter
    return layer


def exp(decay, attack=None):
    e = {"type": "exp"}
    if attack is not None:
        e["attack"] = attack
    e["decay"] = decay
    return e


def adsr(attack, decay=None, sustain=None, release=None):
    e = {"attack": attack}
    if decay is not None:
        e["decay"] = decay
    if sustain is not None:
        e["sustain"] = sustain
    if release is not None:
        e["release"] = release
    return e


def lowpass(cutoff, end=None, q=None, model=None):
    return _filter("lowpass", cutoff, end, q, model)


def highpass(cutoff, end=None):
    return _filter("highpass", cutoff, end, None, None)


def bandpass(cutoff, q, end=None):
    return _filter("bandpass", cutoff, end, q, None)


def _filter(kind, cutoff, end, q, model):
    f = {"type": kind}
    if model:
        f["model"] = model
    f["cutoff"] = cutoff
    if end is not None:
        f["cutoffEnd"] = end
    if q is not None:
        f["q"] = q
    return f


def sound(name, duration, layers, normalize=0.8, seed=None, caption=None, repeat=None, rate=None):
    synth = {}
    if rate:
        synth["sampleRate"] = rate
    synth["duration"] = duration
    if seed is not None:
        synth["seed"] = seed
    synth["normalize"] = normalize
    if repeat:
        synth["repeat"] = {"count": repeat[0], "interval": repeat[1]}
    synth["layers"] = layers
    s = {"kind": "sound", "name": name}
    if caption:
        s["caption"] = caption
    s["synth"] = synth
    return s


def stone_step(name, seed):
    """The player's shoe on flagstones: a dull thump and a short grit of sand."""
    return sound(name, 0.2, [
        noise(color="brown", envelope=exp(0.12, 0.003), filter=lowpass(900, 300)),
        noise(0.3, envelope=exp(0.04), filter=bandpass(2500, 1.2)),
    ], seed=seed)


def stalker_step(name, seed):
    """Heavier, slower and lower than the player's, with a drag of cloth behind it."""
    return sound(name, 0.45, [
        noise(color="brown", envelope=exp(0.18, 0.004), filter=lowpass(600, 180)),
        noise(0.25, start=0.05, envelope=adsr(0.05, 0.1, 0.5, 0.2), filter=bandpass(1400, 1.5, 700)),
    ], normalize=0.85, seed=seed, caption="Heavy footsteps")


def all_sounds():
    return [
        sound("click", 0.06, [noise(0.6, envelope=exp(0.02, 0.001), filter=highpass(2500))], normalize=0.6, seed=21),
        sound("thud", 0.3, [
            tone("sine", 120, 60, envelope=exp(0.18, 0.002)),
            noise(0.5, color="brown", envelope=exp(0.08), filter=lowpass(500, model="onePole")),
        ], normalize=0.6, seed=22),
        sound("cageSlam", 0.6, [
            noise(0.7, envelope=exp(0.3, 0.002), filter=lowpass(1800, model="onePole")),
            tone("sine", 210, 150, gain=0.4, envelope=exp(0.4)),
        ], normalize=0.6, seed=23, caption="A cage slams down"),
        stone_step("step1", 11), stone_step("step2", 23), stone_step("step3", 37), stone_step("step4", 41),
        stalker_step("stalkerStep1", 101), stalker_step("stalkerStep2", 113),
        stalker_step("stalkerStep3", 127), stalker_step("stalkerStep4", 131),
        sound("creak", 1.2, [
            tone("saw", 70, 110, envelope=adsr(0.15, 0.3, 0.6, 0.4), filter=bandpass(700, 5, 1300)),
            noise(0.15, envelope=adsr(0.2, release=0.5), filter=bandpass(1500, 3)),
        ], normalize=0.7, caption="A door creaks open"),
        sound("doorShut", 0.6, [
            tone("sine", 85, 40, envelope=exp(0.4, 0.002)),
            noise(0.7, color="brown", envelope=exp(0.2), filter=lowpass(500, model="onePole")),
            tone("square", 1300, gain=0.25, start=0.08, length=0.04, envelope=exp(0.03), filter=bandpass(2000, 2)),
        ], normalize=0.9, caption="A door slams shut"),
        sound("rattle", 0.12, [
            noise(envelope=exp(0.08, 0.001), filter=bandpass(1600, 2)),
            tone("sine", 140, 90, gain=0.5, envelope=exp(0.1)),
        ], normalize=0.75, seed=7, repeat=(3, 0.11), caption="A locked door rattles"),
        sound("unlock", 0.25, [
            noise(length=0.02, envelope=exp(0.015, 0), filter=highpass(3000)),
            tone("square", 1800, gain=0.4, start=0.11, length=0.03, envelope=exp(0.02), filter=bandpass(2500, 2)),
            noise(start=0.12, length=0.05, envelope=exp(0.03), filter=bandpass(1800, 1.5)),
        ], caption="A lock clicks open"),
        sound("padlockClick", 0.3, [
            tone("square", 2400, gain=0.5, length=0.025, envelope=exp(0.02), filter=bandpass(3000, 3)),
            noise(start=0.06, length=0.04, envelope=exp(0.03), filter=highpass(2500)),
            tone("sine", 3100, gain=0.2, start=0.06, envelope=exp(0.2)),
        ], seed=5, caption="A padlock falls"),
        sound("winch", 1.4, [
            tone("saw", 55, 48, gain=0.6, envelope=adsr(0.05, 0.3, 0.7, 0.4), filter=lowpass(700, 300)),
            noise(0.5, envelope=adsr(0.02, 0.2, 0.6, 0.3), filter=bandpass(900, 3)),
        ], normalize=0.8, seed=9, repeat=(2, 0.5), caption="Chains grind in the wall"),
        sound("pickup", 0.35, [
            tone("sine", 2600, gain=0.5, envelope=exp(0.25, 0.002)),
            tone("sine", 3500, gain=0.35, start=0.05, envelope=exp(0.2)),
            noise(0.3, length=0.05, envelope=exp(0.04), filter=highpass(4000)),
        ], normalize=0.6, seed=3),
        sound("hide", 0.7, [
            noise(envelope=adsr(0.08, 0.2, 0.4, 0.3), filter=bandpass(900, 0.8, 500)),
            noise(0.5, color="brown", start=0.45, envelope=exp(0.15), filter=lowpass(300)),
        ], normalize=0.6, seed=17),
        sound("unhide", 0.6, [noise(envelope=adsr(0.05, 0.2, 0.3, 0.25), filter=bandpass(700, 0.8, 1100))],
              normalize=0.55, seed=19),
        sound("slabGrind", 2.0, [
            noise(color="brown", envelope=adsr(0.2, 0.5, 0.7, 0.6), filter=lowpass(400, 150)),
            noise(0.3, envelope=adsr(0.3, 0.5, 0.5, 0.5), filter=bandpass(1200, 2, 600)),
        ], normalize=0.85, seed=31, caption="Stone grinds against stone"),
        sound("stinger", 2.5, [
            tone("saw", 220, 180, envelope=exp(2.2, 0.01), filter=lowpass(4000, 600)),
            tone("saw", 233, 190, envelope=exp(2.2, 0.01), filter=lowpass(4000, 600)),
            tone("square", 311, 260, gain=0.4, envelope=exp(1.5, 0.01), filter=lowpass(2500, 400)),
            noise(0.5, envelope=exp(0.8, 0.005), filter=highpass(2000, 500)),
        ], normalize=0.95, caption="The stalker shrieks"),
        sound("hit", 0.5, [
            tone("sine", 90, 40, envelope=exp(0.35, 0.002)),
            noise(0.6, color="brown", envelope=exp(0.15), filter=lowpass(400, model="onePole")),
        ], normalize=0.9, caption="A crushing blow"),
        sound("legBreak", 0.4, [
            noise(length=0.03, envelope=exp(0.025, 0), filter=bandpass(2200, 1.5)),
            tone("sine", 70, 35, envelope=exp(0.3)),
        ], normalize=0.9, seed=29, caption="Bone cracks"),
        # The stalker's breath loops on its own source: a slow wheeze, heard only close by.
        sound("breath", 3.2, [
            noise(envelope=adsr(0.9, 0.4, 0.5, 0.5), filter=bandpass(700, 1.4, 420)),
            noise(0.6, start=1.7, envelope=adsr(0.4, 0.3, 0.4, 0.6), filter=bandpass(520, 1.2, 900)),
        ], normalize=0.6, seed=43, rate=22050, caption="Ragged breathing"),
        sound("ghoulGrowl", 2.6, [
            tone("saw", 62, 55, envelope=adsr(0.4, 0.6, 0.6, 0.8), filter=lowpass(380, 260, q=3)),
            noise(0.5, color="brown", envelope=adsr(0.5, 0.5, 0.5, 0.8), filter=bandpass(300, 1.5)),
        ], normalize=0.7, seed=47, rate=22050, caption="Something growls in the dark"),
        sound("ghoulSwipe", 0.5, [
            noise(envelope=exp(0.25, 0.02), filter=bandpass(1800, 1.2, 500)),
            tone("sine", 110, 60, gain=0.5, start=0.15, envelope=exp(0.2)),
        ], normalize=0.85, seed=53, caption="Claws slash the air"),
        sound("drone", 8, [
            tone("saw", 55, envelope=adsr(1, release=1), filter=lowpass(180, 320, q=2)),
            tone("saw", 55.4, envelope=adsr(1, release=1), filter=lowpass(320, 180, q=2)),
            noise(0.5, color="brown", envelope=adsr(2, release=2), filter=bandpass(120, 0.8)),
        ], normalize=0.6, rate=22050),
        # The music: a minor chord held and let go, slow enough to sit under the drone.
        sound("dirge", 12, [
            tone("saw", 110, envelope=adsr(3, 3, 0.6, 4), filter=lowpass(500, 260, q=1.5)),
            tone("saw", 130.8, gain=0.7, envelope=adsr(4, 3, 0.5, 4), filter=lowpass(460, 240, q=1.5)),
            tone("saw", 164.8, gain=0.5, start=1.5, envelope=adsr(4, 2, 0.5, 3), filter=lowpass(420, 220, q=1.5)),
            tone("sine", 55, gain=0.6, envelope=adsr(2, release=3)),
        ], normalize=0.5, rate=22050),
        sound("drip", 0.3, [tone("sine", 1400, 2200, gain=0.6, length=0.06, envelope=exp(0.05, 0.001)),
                            tone("sine", 900, gain=0.2, start=0.05, envelope=exp(0.2))],
              normalize=0.4, seed=61),
        sound("heartbeat", 0.45, [
            tone("sine", 60, 45, length=0.15, envelope=exp(0.14, 0.005)),
            tone("sine", 50, 38, gain=0.7, start=0.22, length=0.2, envelope=exp(0.18, 0.005)),
        ], normalize=0.9, repeat=(8, 0.6), rate=22050, caption="Your heart pounds"),
    ]
