#!/usr/bin/env python3
"""Writes the golf game's screens as data (run from anywhere):

    python3 assets/textures/golf/tool/make_screens.py

- templates/golf/Interface.json: the golf interface (UIManager and every screen of the game
  scene "Main": header, start, game over with the share panel, settings, reward panel).
- scenes/CharacterSelection.json: the character screen (the carousel and its buttons).

Layouts are for a 640 x 1136 portrait phone in canvas units; elements hang from the screen's
edges so tall and wide screens keep every button in view. The banner of the ad displayer
takes the bottom 100 units, so nothing that is pressed sits there. Buttons are named after the
interface manager's fields ("playBtn", "restartBtn", "soundOnBtn" ...) or after the operation
they call ("ShowSettingsUI", "Share" ...): automation scripts press them by these names.
Pictures come from make_interface.py and make_characters.py.
"""

import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.normpath(os.path.join(HERE, "..", "..", ".."))

# The palette: a sunny course with a deep navy ink.
INK = "#14213d"
GREEN = "#2fc466"
GREEN_DARK = "#1f9d4f"
BLUE = "#2a6ef2"
ORANGE = "#ff9f1c"
RED = "#e63946"
GOLD = "#ffd166"
CARD = "#fbfcff"
PILL = [0.05, 0.08, 0.16, 0.45]
DIM = [0.02, 0.04, 0.1, 0.62]


def tex(name):
    return {"file": "textures/golf/ui/%s.png" % name, "wrap": "clamp", "filter": "bilinear"}


def rect(anchor="Center", pos=(0, 0), size=(100, 100), **custom):
    r = {"type": "UiRect", "position": list(pos), "size": list(size)}
    if custom:
        r.update({k: list(v) if isinstance(v, tuple) else v for k, v in custom.items()})
    else:
        r["anchor"] = anchor
    return r


def image(color="#ffffff", shape=None, radius=None, picture=None, outline=None, raycast=None,
          aspect=None):
    i = {"type": "UiImage", "color": color}
    if shape:
        i["shape"] = shape
    if radius is not None:
        i["cornerRadius"] = radius
    if picture:
        i["texture"] = tex(picture)
    if outline:
        i["outlineColor"], i["outlineWidth"] = outline
    if raycast is not None:
        i["raycastTarget"] = raycast
    if aspect:
        i["preserveAspect"] = True
    return i


def text(value, size, color="#ffffff", bold=True, align=None):
    t = {"type": "UiText", "text": value, "fontSize": size, "color": color, "bold": bold}
    if align:
        t["alignment"] = align
    return t


def obj(name, components=(), children=(), active=True):
    o = {"name": name, "components": list(components)}
    if children:
        o["children"] = list(children)
    if not active:
        o["active"] = False
    return o


def label(name, value, size, anchor="Stretch", pos=(0, 0), box=(0, 0), color="#ffffff",
          bold=True, align=None, shadow=False):
    t = text(value, size, color, bold, align)
    if shadow:
        t["shadowColor"] = [0.04, 0.08, 0.18, 0.45]
        t["shadowOffset"] = [3, -5]
    return obj(name, [rect(anchor, pos, box), t])


def calls(target, method, click=True):
    """A button calling `method` on `target`, with the click sound: the game screens' interface
    manager and the character screen's carousel both play it (ButtonClickSound)."""
    b = {"type": "UiButton", "target": target, "method": method}
    if click:
        sound = "Carousel" if target == "Carousel" else "Interface"
        b["calls"] = [{"target": sound, "method": "ButtonClickSound"}]
    return b


def round_button(name, icon, colour, method, anchor="Bottom", pos=(0, 0), size=92, target=""):
    return obj(name, [rect(anchor, pos, (size, size)),
                      image(colour, "Circle", outline=("#ffffff", 5)),
                      calls(target, method)],
               [obj("Icon", [rect("Center", (0, 0), (size * 0.56, size * 0.56)),
                             image("#ffffff", picture=icon, raycast=False)])])


def pill_button(name, caption, colour, method, anchor="Center", pos=(0, 0), size=(340, 110),
                icon=None, font=50, target=""):
    h = size[1]
    pad = h * 0.32
    kids = []
    if icon:
        side = h * 0.46
        kids.append(obj("Icon", [rect("Left", (pad, 0), (side, side)),
                                 image("#ffffff", picture=icon, raycast=False)]))
        left, right = pad + side + 8, pad
    else:
        left = right = pad
    kids.append(obj("Label", [rect("Stretch", ((left - right) / 2, 0), (-(left + right), 0)),
                              text(caption, font)]))
    return obj(name, [rect(anchor, pos, size),
                      image(colour, "Rounded", h / 2, outline=("#ffffff", 6)),
                      calls(target, method)], kids)


def stat_pill(name, anchor, pos, size, icon, caption, value_name, value, value_size=40):
    """A dark translucent pill with an icon at its left, a value and a caption under it."""
    h = size[1]
    left, right = 16 + h * 0.56 + 10, 14
    x, w = (left - right) / 2, -(left + right)
    return obj(name, [rect(anchor, pos, size), image(PILL, "Rounded", h / 2, raycast=False)], [
        obj("Icon", [rect("Left", (16, 0), (h * 0.56, h * 0.56)),
                     image("#ffffff", picture=icon, raycast=False, aspect=True)]),
        label(value_name, value, value_size, "Stretch", (x, 8 if caption else 0),
              (w, -26 if caption else -12), align="MiddleLeft"),
        *([label("Caption", caption, 17, "StretchBottom", (x, 9), (w, 22), color="#cfe3ff",
                 align="MiddleLeft")] if caption else []),
    ])


def dim(name="Dim"):
    return obj(name, [rect("Stretch", (0, 0), (0, 0)), image(DIM)])


def card(name, size, pos=(0, 0), children=()):
    return obj(name, [rect("Center", pos, size), image(CARD, "Rounded", 40, outline=("#dfe6f5", 4))],
               children)


# ---------------------------------------------------------------- the game scene's screens

def header():
    return obj("Header", [rect("StretchTop", (0, 0), (0, 200))], [
        stat_pill("StrokeBox", "TopLeft", (20, -20), (190, 84), "icon_strokes", "STROKES",
                  "StrokesLeft", "5", 44),
        stat_pill("WindBox", "TopLeft", (20, -114), (190, 62), "icon_wind", "", "Wind", "CALM", 30),
        obj("Score", [rect("Top", (0, -8), (250, 104)),
                      {"type": "Animator", "defaultState": "Idle",
                       "states": [{"name": "Idle", "duration": 1, "loop": True, "scale": [[1, 1, 1]]},
                                  {"name": "NewScore", "duration": 0.35, "loop": False, "next": "Idle",
                                   "scale": [[1, 1, 1], [1.45, 1.45, 1], [1, 1, 1]]}]}],
            [label("Value", "0", 92, shadow=True)]),
        stat_pill("Best", "TopRight", (-20, -20), (170, 84), "icon_trophy", "BEST", "BestScore", "0", 40),
    ])


def coins_pill():
    return stat_pill("Coins", "TopLeft", (20, -20), (190, 84), "coin", "COINS", "CoinCount", "0", 40)


def title():
    return obj("Title", [rect("Center", (0, 250), (560, 300))], [
        obj("Ball", [rect("Top", (0, 0), (110, 110)), image("#ffffff", picture="icon_ball", raycast=False),
                     {"type": "Animator", "defaultState": "Bob",
                      "states": [{"name": "Bob", "duration": 0.9, "loop": True, "pingPong": True,
                                  "scale": [[1, 1, 1], [1.08, 0.94, 1]]}]}]),
        label("Name", "NITROLANE", 44, "Top", (0, -120), (560, 56), color=GOLD, shadow=True),
        label("Golf", "GOLF", 132, "Top", (0, -170), (560, 140), shadow=True),
    ])


def menu_buttons():
    # Six round buttons along the bottom, above the banner; the gift's wait over its button.
    names = [("ShowSettingsUI", "icon_settings", BLUE, "ShowSettingsUI"),
             ("leaderboardBtn", "icon_trophy", ORANGE, "ShowLeaderboardUI"),
             ("achievementBtn", "icon_medal", "#8e5cf7", "ShowAchievementsUI"),
             ("ShowCharacterSelection", "icon_ball", GREEN, "ShowCharacterSelection"),
             ("GrabDailyReward", "icon_gift", RED, "GrabDailyReward"),
             ("RateApp", "icon_star", "#f4b400", "RateApp")]
    step = 100
    x0 = -step * (len(names) - 1) / 2
    buttons = [round_button(n, icon, colour, method, "Bottom", (x0 + i * step, 120), 86)
               for i, (n, icon, colour, method) in enumerate(names)]
    gift_x = x0 + 4 * step
    buttons.append(obj("GiftWait", [rect("Bottom", (gift_x, 214), (150, 38)),
                                    image(PILL, "Rounded", 19, raycast=False)],
                       [label("Text", "FREE GIFT", 20)]))
    return obj("MenuButtons", [rect("Stretch", (0, 0), (0, 0))], [coins_pill(), *buttons])


def new_best():
    return obj("NewBest", [rect("Top", (0, -132), (300, 64)), image(RED, "Rounded", 32, outline=("#ffffff", 4),
                                                                   raycast=False),
                           {"type": "Animator", "defaultState": "Pulse",
                            "states": [{"name": "Pulse", "duration": 0.6, "loop": True, "pingPong": True,
                                        "scale": [[1, 1, 1], [1.08, 1.08, 1]]}]}],
               [label("Text", "NEW BEST!", 36)], active=False)


def share_panel():
    # Centred in its place, so a picture of another shape (a wide screen's) sits in the middle.
    preview = obj("Container", [rect(pos=(0, -214), size=(300, 380), anchorMin=(0.5, 1),
                                     anchorMax=(0.5, 1), pivot=(0.5, 0.5)),
                                image(INK, "Rounded", 18, raycast=False)], [
        obj("Mask", [rect("Stretch", (0, 0), (0, 0)), image("#0d1830", raycast=False)]),
        obj("StaticImage", [rect("Stretch", (0, 0), (-12, -12)), image("#ffffff", raycast=False)]),
        obj("ClipPlayer", [rect("Stretch", (0, 0), (-12, -12)), {"type": "UiClipPlayer"}]),
        label("NoImage", "NO PICTURE THIS TIME", 26, "Stretch", (0, 0), (-40, 0), color="#cfe3ff"),
        label("NoClip", "NO CLIP THIS TIME", 26, "Stretch", (0, 0), (-40, 0), color="#cfe3ff"),
    ])
    toggle = obj("SwitchFormat", [rect("BottomLeft", (26, 22), (230, 80)),
                                  image("#dfe6f5", "Rounded", 40),
                                  calls("Interface/ShareUI", "SwitchFormat")], [
        obj("PNG", [rect("Left", (8, 0), (104, 64)), image(BLUE, "Rounded", 32, raycast=False)],
            [label("Text", "PHOTO", 22)]),
        obj("GIF", [rect("Right", (-8, 0), (104, 64)), image(BLUE, "Rounded", 32, raycast=False)],
            [label("Text", "CLIP", 22)]),
    ])
    share = pill_button("Share", "SHARE", GREEN, "Share", "BottomRight", (-26, 22), (214, 80),
                        icon="icon_share", font=30, target="Interface/ShareUI")
    share["components"][0]["pivot"] = [1, 0]
    toggle["components"][0]["pivot"] = [0, 0]
    toolbar = obj("Toolbar", [rect("StretchBottom", (0, 0), (0, 124))], [toggle, share])
    status = obj("Statusbar", [rect("StretchBottom", (0, 0), (0, 124))], [
        label("Status", "GENERATING GIF", 26, "Top", (0, -16), (440, 36), color=INK),
        obj("Progress", [rect("Bottom", (0, 30), (440, 30)),
                         {"type": "UiProgressBar", "fillColor": GREEN, "backgroundColor": "#dfe6f5",
                          "cornerRadius": 15}]),
    ], active=False)
    card_ = card("Card", (520, 560), (0, 84), [
        preview, toolbar, status,
        label("PoweredBy", "POWERED BY GIPHY", 16, "Bottom", (0, 126), (300, 22), color="#7d8aa6"),
        round_button("HideShareUI", "icon_close", RED, "HideShareUI", "TopRight", (18, 18), 64,
                     target="Interface"),
    ])
    card_["children"][-1]["components"][0]["pivot"] = [0.5, 0.5]
    return obj("ShareUI", [rect("Stretch", (0, 0), (0, 0)),
                           {"type": "ShareUIController",
                            "container": "Interface/ShareUI/Card/Container",
                            "modal": "Interface/ShareUI/Modal",
                            "mask": "Interface/ShareUI/Card/Container/Mask",
                            "staticImage": "Interface/ShareUI/Card/Container/StaticImage",
                            "noImageMsg": "Interface/ShareUI/Card/Container/NoImage",
                            "clipPlayer": "Interface/ShareUI/Card/Container/ClipPlayer",
                            "noClipMsg": "Interface/ShareUI/Card/Container/NoClip",
                            "toolbar": "Interface/ShareUI/Card/Toolbar",
                            "statusbar": "Interface/ShareUI/Card/Statusbar",
                            "statusText": "Interface/ShareUI/Card/Statusbar/Status",
                            "progressBar": "Interface/ShareUI/Card/Statusbar/Progress",
                            "gifButton": "Interface/ShareUI/Card/Toolbar/SwitchFormat",
                            "pngButton": "Interface/ShareUI/Card/Toolbar/SwitchFormat",
                            "giphyLogo": "Interface/ShareUI/Card/PoweredBy",
                            "gifButtonImage": "Interface/ShareUI/Card/Toolbar/SwitchFormat/GIF",
                            "pngButtonImage": "Interface/ShareUI/Card/Toolbar/SwitchFormat/PNG",
                            "buttonEnableColor": BLUE, "buttonDisableColor": "#aab6cc",
                            "clipStartDelay": 0.5}],
               [card_, obj("Modal", [rect("Stretch", (0, 0), (0, 0)), image([0.02, 0.04, 0.1, 0.25])],
                           active=False)],
               active=False)


def switch_row(name, caption, y, on_name, off_name, on_icon, off_icon, method):
    return obj(name, [rect("Top", (0, y), (420, 96))], [
        label("Caption", caption, 38, "Left", (110, 0), (220, 60), color=INK, align="MiddleLeft"),
        round_button(on_name, on_icon, GREEN, method, "Right", (-48, 0), 88, target="Interface"),
        round_button(off_name, off_icon, "#9aa5b8", method, "Right", (-48, 0), 88, target="Interface"),
    ])


def settings():
    body = card("Card", (500, 620), (0, 20), [
        label("Title", "SETTINGS", 54, "Top", (0, -40), (420, 70), color=INK),
        switch_row("Sound", "SOUND", -140, "soundOnBtn", "soundOffBtn", "icon_sound_on",
                   "icon_sound_off", "ToggleSound"),
        switch_row("Music", "MUSIC", -250, "musicOnBtn", "musicOffBtn", "icon_music_on",
                   "icon_music_off", "ToggleMusic"),
        label("Follow", "FOLLOW US", 30, "Top", (0, -370), (420, 44), color="#5b6478"),
        round_button("OpenTwitterPage", "icon_bird", "#1d9bf0", "OpenTwitterPage", "Top", (-110, -430), 90,
                     target="Interface"),
        obj("OpenFacebookPage", [rect("Top", (0, -430), (90, 90)), image("#1877f2", "Circle", outline=("#ffffff", 5)),
                                 calls("Interface", "OpenFacebookPage")],
            [label("F", "f", 64)]),
        round_button("RateApp", "icon_star", "#f4b400", "RateApp", "Top", (110, -430), 90, target="Interface"),
        round_button("HideSettingsUI", "icon_close", RED, "HideSettingsUI", "TopRight", (18, 18), 64,
                     target="Interface"),
    ])
    body["children"][-1]["components"][0]["pivot"] = [0.5, 0.5]
    return obj("SettingsUI", [rect("Stretch", (0, 0), (0, 0))], [dim(), body], active=False)


def reward_panel():
    return obj("RewardUI", [rect("Stretch", (0, 0), (0, 0)),
                            {"type": "RewardUIController",
                             "animatedGiftBox": "Interface/RewardUI/GiftBox",
                             "congratsText": "Interface/RewardUI/Congrats",
                             "sunburst": "Interface/RewardUI/Sunburst",
                             "reward": "Interface/RewardUI/Reward",
                             "rewardText": "Interface/RewardUI/Reward/Amount"}], [
        dim(),
        obj("Sunburst", [rect("Center", (0, 60), (720, 720)), image([1, 1, 1, 0.9], picture="sunburst", raycast=False),
                         {"type": "Animator", "defaultState": "Turn",
                          "states": [{"name": "Turn", "duration": 10, "loop": True,
                                      "rotation": [[0, 0, 0], [0, 0, 180], [0, 0, 359]]}]}], active=False),
        obj("GiftBox", [rect("Center", (0, 60), (260, 260)), image("#ffffff", picture="gift_box", raycast=False)]),
        obj("Reward", [rect("Center", (0, 60), (360, 150)),
                       {"type": "Animator", "defaultState": "Idle",
                        "states": [{"name": "Idle", "duration": 1, "loop": True, "scale": [[1, 1, 1]]},
                                   {"name": "Pop", "duration": 0.45, "loop": False, "next": "Idle",
                                    "scale": [[1, 1, 1], [1.3, 1.3, 1], [0.95, 0.95, 1], [1, 1, 1]]}],
                        "transitions": [{"from": "", "trigger": "Reward", "to": "Pop"}]}], [
            obj("Coin", [rect("Left", (60, 0), (120, 120)), image("#ffffff", picture="coin", raycast=False)]),
            label("Amount", "0", 96, "Stretch", (70, 0), (-140, 0), color=GOLD, align="MiddleLeft", shadow=True),
        ], active=False),
        label("Congrats", "FREE COINS!", 64, "Center", (0, 280), (600, 90), color="#ffffff", shadow=True),
        pill_button("HideRewardUI", "COLLECT", GREEN, "HideRewardUI", "Center", (0, -220), (320, 104),
                    target="Interface"),
    ], active=False)


def interface():
    ui = {"type": "UIManager",
          "header": "Interface/Header", "title": "Interface/Title",
          "score": "Interface/Header/Score/Value",
          "bestScore": "Interface/Header/Best/BestScore",
          "coinText": "Interface/MenuButtons/Coins/CoinCount",
          "strokeRemainingText": "Interface/Header/StrokeBox/StrokesLeft",
          "strokeBox": "Interface/Header/StrokeBox", "windBox": "Interface/Header/WindBox",
          "windText": "Interface/Header/WindBox/Wind",
          "newBestScore": "Interface/NewBest",
          "playBtn": "Interface/playBtn", "restartBtn": "Interface/restartBtn",
          "menuButtons": "Interface/MenuButtons", "rewardUI": "Interface/RewardUI",
          "settingsUI": "Interface/SettingsUI",
          "soundOnBtn": "Interface/SettingsUI/Card/Sound/soundOnBtn",
          "soundOffBtn": "Interface/SettingsUI/Card/Sound/soundOffBtn",
          "musicOnBtn": "Interface/SettingsUI/Card/Music/musicOnBtn",
          "musicOffBtn": "Interface/SettingsUI/Card/Music/musicOffBtn",
          "leaderboardBtn": "Interface/MenuButtons/leaderboardBtn",
          "achievementBtn": "Interface/MenuButtons/achievementBtn",
          "shareUI": "Interface/ShareUI", "shareUIController": "Interface/ShareUI",
          "dailyRewardText": "Interface/MenuButtons/GiftWait/Text"}
    play = pill_button("playBtn", "PLAY", GREEN, "StartGame", "Center", (0, -40), (360, 124),
                       icon="icon_play", font=58, target="Interface")
    play["components"].append({"type": "Animator", "defaultState": "Breathe",
                               "states": [{"name": "Breathe", "duration": 0.8, "loop": True, "pingPong": True,
                                           "scale": [[1, 1, 1], [1.05, 1.05, 1]]}]})
    restart = pill_button("restartBtn", "PLAY AGAIN", GREEN, "RestartGame", "Bottom", (0, 254), (380, 104),
                          icon="icon_restart", font=44, target="Interface")
    restart["active"] = False
    # Beside PLAY AGAIN: the share panel back after it was closed.
    restart["children"].append(round_button("ShowShareUI", "icon_share", BLUE, "ShowShareUI", "Right",
                                            (96, 0), 80, target="Interface"))
    return {
        "comment": "The golf interface (written by textures/golf/tool/make_screens.py; change the tool and run "
                   "it again). Paths start at the template's root (\"\" is the root itself).",
        "name": "Interface",
        "components": [{"type": "UiCanvas", "sortingOrder": 10}, ui],
        "children": [header(), title(), menu_buttons(), play, restart, new_best(), share_panel(),
                     settings(), reward_panel()],
    }


# ---------------------------------------------------------------- the character screen

def character_scene():
    ui = obj("Interface", [{"type": "UiCanvas", "sortingOrder": 10}], [
        obj("Top", [rect("StretchTop", (0, 0), (0, 220))], [
            round_button("Exit", "icon_close", RED, "Exit", "TopLeft", (24, -24), 80, target="Carousel"),
            label("Title", "CHARACTERS", 56, "Top", (0, -128), (560, 72), shadow=True),
            stat_pill("Coins", "TopRight", (-20, -24), (190, 84), "coin", "COINS", "CoinCount", "0", 40),
        ]),
        obj("Bottom", [rect("StretchBottom", (0, 110), (0, 400))], [
            label("Name", "CLASSIC", 58, "Top", (0, -10), (560, 76), shadow=True),
            obj("Price", [rect("Top", (0, -100), (240, 70))], [
                obj("PriceImg", [rect("Left", (20, 0), (60, 60)), image("#ffffff", picture="coin", raycast=False)]),
                label("PriceText", "100", 48, "Stretch", (40, 0), (-100, 0), color=GOLD, align="MiddleLeft",
                      shadow=True),
            ]),
            pill_button("selectButon", "SELECT", GREEN, "SelectButton", "Top", (0, -236), (340, 110),
                        font=50, target="Carousel"),
            pill_button("unlockButton", "UNLOCK", ORANGE, "UnlockButton", "Top", (0, -236), (340, 110),
                        font=50, target="Carousel"),
            obj("lockButton", [rect("Top", (0, -236), (340, 110)),
                               image("#8792a8", "Rounded", 55, outline=("#ffffff", 6))],
                [label("Label", "NOT ENOUGH COINS", 30)]),
        ]),
        label("Hint", "SWIPE OR TAP TO CHOOSE", 22, "Bottom", (0, 124), (500, 30), color=INK),
    ])
    characters = ["templates/golf/characters/%s.json" % n for n in
                  ("Classic", "Tennis", "Beach", "Basket", "Soccer", "Baseball", "Melon", "Eight",
                   "Moon", "Planet")]
    return {
        "comment": "The golf character screen (written by textures/golf/tool/make_screens.py): swipe the "
                   "carousel or tap a side character; the centred one spins. SELECT chooses it and goes "
                   "back to the game; UNLOCK buys it with coins.",
        "objects": [
            # the banner sits at the bottom, as in the game, whichever scene starts first
            {"template": "templates/services/TemplateServices.json", "AdDisplayer": {"bannerAdPosition": "Bottom"}},
            {"template": "templates/golf/GolfServices.json"},
            {"name": "Look", "components": [{"type": "RenderSettings", "skybox": "materials/golf/CharacterSky.json",
                                              "ambientLight": [0.42, 0.45, 0.52]}]},
            {"name": "Main Camera", "tag": "MainCamera", "position": [0, 3.2, -19], "rotation": [4, 0, 0],
             "components": [{"type": "Camera", "fieldOfView": 40, "nearClipPlane": 0.3, "farClipPlane": 100,
                             "clearFlags": "Skybox"}]},
            {"name": "Sun", "rotation": [35, 25, 0],
             "components": [{"type": "Light", "intensity": 1.0}]},
            {"name": "Stage", "position": [0, 1.15, -1], "scale": [4.6, 0.2, 4.6],
             "components": [{"type": "MeshFilter", "mesh": "builtin:cylinder"},
                            {"type": "MeshRenderer", "materials": [{"shader": "Standard", "color": "#3fbf6a"}]}]},
            {"name": "CoinSpinner", "position": [0, 5.1, -1],
             "components": [{"type": "CoinController"}],
             "children": [{"name": "Disc", "rotation": [90, 0, 0], "scale": [0.8, 0.08, 0.8],
                           "components": [{"type": "MeshFilter", "mesh": "builtin:cylinder"},
                                          {"type": "MeshRenderer",
                                           "materials": [{"shader": "Standard", "color": "#ffc93c"}]}]}]},
            {"name": "Carousel",
             "components": [{"type": "CharacterScroller", "centerPoint": [0, 2.8, 0],
                             "characterSpace": 3, "moveForwardAmount": -2, "minScale": 1, "maxScale": 1.5,
                             "originalScale": [1.7, 1.7, 1.7], "originalRotation": [0, 0, 0],
                             "totalCoins": "Interface/Top/Coins/CoinCount",
                             "priceText": "Interface/Bottom/Price/PriceText",
                             "priceImg": "Interface/Bottom/Price/PriceImg",
                             "nameText": "Interface/Bottom/Name",
                             "selectButon": "Interface/Bottom/selectButon",
                             "unlockButton": "Interface/Bottom/unlockButton",
                             "lockButton": "Interface/Bottom/lockButton"}]},
            ui,
        ],
    }


def golf_services():
    return {
        "comment": "The golf game's template services (one per process; written by "
                   "textures/golf/tool/make_screens.py): the coin wallet, the characters, the daily gift and "
                   "the screenshot sharer. The GIF host's credential is the player's setting, never here.",
        "name": "GolfServices",
        "components": [
            {"type": "CoinManager", "initialCoins": 100},
            {"type": "CharacterManager", "characters": [
                "templates/golf/characters/%s.json" % n for n in
                ("Classic", "Tennis", "Beach", "Basket", "Soccer", "Baseball", "Melon", "Eight", "Moon",
                 "Planet")]},
            {"type": "DailyRewardController", "rewardIntervalHours": 6, "minRewardValue": 20,
             "maxRewardValue": 50},
            {"type": "ScreenshotSharer", "sharedImageFormat": "Both",
             "shareMessage": "I scored [score] in [AppName]! [#AppName]",
             "gifFilename": "golf-clip", "pngFilename": "golf-shot",
             "gifAutoHeight": True, "gifWidth": 240, "gifHeight": 426, "gifFps": 20, "gifLength": 3,
             "gifLoop": 0, "gifQuality": 80, "gifThreadPriority": "BelowNormal",
             "giphyUsername": "nitrolanegolf", "giphyUploadTags": "golf,nitrolane,hole-in-one"},
        ],
    }


def relative(node):
    """Rewrites the interface template's paths ("Interface/X" to "X", "Interface" to "") so
    they start at the template's root."""
    if isinstance(node, dict):
        return {k: relative(v) for k, v in node.items()}
    if isinstance(node, list):
        return [relative(v) for v in node]
    if isinstance(node, str):
        if node == "Interface":
            return ""
        if node.startswith("Interface/"):
            return node[len("Interface/"):]
    return node


def write(rel, data):
    """Writes a scene as it is, a template with its comment as // lines (templates take no
    "comment" key)."""
    path = os.path.join(ASSETS, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        if "objects" not in data and "comment" in data:
            data = dict(data)
            f.write("// " + data.pop("comment") + "\n")
        json.dump(data, f, indent=1)
        f.write("\n")
    print("wrote", rel)


def main():
    ui = interface()
    ui["components"] = relative(ui["components"])
    ui["children"] = relative(ui["children"])
    write("templates/golf/Interface.json", ui)
    write("templates/golf/GolfServices.json", golf_services())
    write("scenes/CharacterSelection.json", character_scene())


if __name__ == "__main__":
    main()
