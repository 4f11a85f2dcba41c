// Demo wording of the message file. Every template a screen, a help button, a city message or the
// tutorial opens has a row here: its look (the layout the message dialog gives it) and its title and body.
// Bodies are rich text: " @P" starts an indented paragraph, " @L" a new line, and "@N word" makes the
// word a link to message N.
#include "tools/demo_texts_messages.h"

#include <cstddef>
#include <cstdint>

namespace
{

// The layouts of the demo's messages.
enum Look {
    // The value lives only in the table and in set_look, which turns it into template fields; the
    // template itself does not record which look it had. Besides the help pages proper, this look
    // covers the advisors, the building pages and the monument pages, such as 38 and 372. It is
    // the only look that ends with kind 0.
    HELP,     // a help page: the way back, a centred title
    // This is also the choice when an event has no single spot to show. Message 315 tells of walls
    // and ditches opened across the map and is NEWS, while 279, with the same title, tells of one
    // building pulled down and is PLACE. Message 120 stands among the invasion rows but is NEWS as
    // well, because the army it speaks of has turned back.
    NEWS,     // a city message with its date line
    // Keep this look and the wording in step: the bodies of 111, 112, 160 and 326 tell the player
    // to use the go-to button, so a change of their look to NEWS would leave the text pointing at
    // a button that goes with PLACE. Message 304 has this look too, although the other messages
    // about the gods' favour and anger are NEWS.
    PLACE,    // a city message about a place on the map: the go-to button and the building's name
    // Used for the warnings as well as for the arrival. The warnings come in threes, gathering or
    // arming, marching and near: 119, 118, 113 for a foreign army, 126, 125, 124 for the king's
    // and 129, 128, 127 for a rival city's. Within each three the numbers fall as the army comes
    // closer, so a number one too high or too low announces the wrong stage. Message 133 is the
    // arrival itself.
    ARMY,     // a city message about an army: the go-to button finds the army
    // A look added after this one needs its own case in set_look, or a place in one of the shared
    // ones. Without it the switch matches nothing, and the template keeps only the reset values
    // with the urgency, x position and width that all looks share.
    TUTORIAL, // a lesson of the tutorial: no date line, kept when the read messages are deleted
};

// One row of the table below. Rows are filled by position, so the order of the fields is part of
// the table's format: title and body have the same type, and swapping them in a row would compile
// without complaint and show the body as the heading. The two pointers refer to string literals,
// which live as long as the program, so a row owns nothing and nothing has to be freed.
struct MessageWords {
    // The index into the message vector, not the position of the row: the third row has id 14 and
    // fills messages[14]. Gaps are normal, for instance no row has id 5, 6 or 7, and those entries
    // are left as they were. The highest id is 375, so the vector needs at least 376 entries for
    // every row to land. Bodies name these numbers in their links, so renumbering a row means
    // changing the links to it too.
    int16_t id;
    // Stated row by row because it cannot be worked out from the id. The numbers of the different
    // looks are interleaved: 109 is NEWS, 110 is HELP and 111 is PLACE, and likewise 279 is PLACE,
    // 280 is NEWS and 282 is TUTORIAL.
    Look look;
    // Plain words, without the markup the bodies use. Titles are not unique, so they cannot serve
    // as a key: 246, 247, 248, 284 and 285 share one title, and so do 342 and 346, whose bodies
    // differ. The copying loop assigns the pointer without testing it, so a row has to give a
    // title.
    const char *title;
    // A long body is written as several adjacent literals, which the language joins with nothing
    // between them. A piece that breaks between words therefore has to carry the space itself, or
    // the words on both sides run together, and a markup sign at the break would stick to the word
    // before it. Links need a target: "@92 clay pit" in the potter's page leads to the row with id
    // 92. At present each number linked from a body has a row in this table. Like the title, the
    // body is assigned without a test for null.
    const char *body;
};

// clang-format off
const MessageWords message_words[] = {
    // ---- the Help menu, the help buttons of the city screen and the message dialog -----------------
    {0, HELP, "About Mervask",
     "Mervask is a game of city building on the banks of the Nile. You govern a city for the king: you "
     "lay out its streets and houses, feed and employ its people, keep its gods content and defend it. "
     "@P This copy runs on the demo data: its pictures, sounds and words are simple stand-ins written by "
     "the game's own tools. @L Right click closes this window."},
    {10, HELP, "Mervask help",
     "Pick a subject: @L @56 Houses and their people @L @57 Roads @L @110 Building @L @34 Messages @L "
     "@14 Advisors @L @18 Overlays @L The @32 empire @L @15 Funds, @16 population and the @17 date "
     "@P A word in the link colour opens its page. @L Right click closes this window."},
    {14, HELP, "Advisors",
     "Your advisors watch over one side of the city each and tell you what they see. @L @20 Labour @L "
     "@21 Military @L @22 Kingdom @L @23 Ratings @L @24 Trade @L @25 Population @L @26 Health @L "
     "@27 Education @L @28 Entertainment @L @29 Religion @L @30 Finance @L @31 Chief advisor @L "
     "@373 Monuments @P In the first missions the advisors join you one by one, as the city needs them."},
    {15, HELP, "Funds",
     "The top bar shows the city's treasury in deben (Db). Buildings cost money to raise; taxes and "
     "trade bring it in; wages go out every month. @P A city deep in debt cannot build, and the king "
     "loses patience with it. See the @30 finance advisor."},
    {16, HELP, "Population",
     "The top bar shows how many people live in your city. Newcomers arrive while there is room in your "
     "houses and the city is a good place to live; they leave when it is not. See the @25 population "
     "advisor."},
    {17, HELP, "The date",
     "The top bar shows the month and the year. Each year the Nile floods in the summer months and "
     "waters the farms on its plain; mission goals may have to be met before a given year."},
    {18, HELP, "Overlays",
     "The overlay button above the map shows the city as one of your officials sees it: the risk of fire "
     "or collapse, crime, the reach of water, the walkers of each service, or the problems of each "
     "building. Choose No overlay to see the city again."},
    {34, HELP, "Messages",
     "Messages tell you what happens in and around your city. A message that asks for an answer shows "
     "its answers at the bottom and stays open until you choose one. Long messages scroll with the "
     "arrows beside them or by dragging the bar between the arrows. A word in the link colour opens the "
     "message it names; the back button returns to the message you came from. @P Every message the city "
     "receives is kept in the message list, newest first. Left click a message "
     "to read it again, right click to delete it. The button at the bottom deletes every message you have "
     "read, except lasting ones such as the tutorial's lessons. @P The side panel's message button shows "
     "how many messages you have; its neighbour takes the view to the places of recent troubles."},
    {110, HELP, "Building",
     "The build buttons of the side panel open lists of buildings: houses, roads, food, industry, "
     "distribution, entertainment, religion, education, health and water, government and the military. "
     "Choose a building, then click on the map to place it; drag to lay roads, walls and rows of houses. "
     "@P A green ghost shows that the building fits on the ground; a red one that it does not. The ghost "
     "does not look for roads: a building works only with a road along one of its sides (a road at a "
     "corner does not count), and the game tells you when it has none. The list shows each building's "
     "cost. A right click sets the chosen building aside, so that clicks on the map place "
     "nothing, and the undo button takes back what you placed last."},
    {32, HELP, "The empire",
     "The empire map shows the cities of the kingdom and of its neighbours, and the routes between "
     "them. Click a city to see what it buys and sells; open a trade route to it to let its traders come "
     "to you. @P Land traders come by caravan along the roads; river traders need a @83 dock."},
    {42, HELP, "Walkers",
     "The window lists the people and animals who stand on and around the place you clicked. Click one "
     "to hear what it thinks of your city and to see where it comes from and where it goes."},
    {46, HELP, "Trading goods",
     "For each good choose whether the city imports it, exports it or keeps it. Imports are bought "
     "while your storage yards hold less than the amount you set; exports are sold from what your yards "
     "hold beyond it. The prices of each good are shown beside it."},

    // ---- the advisors ---------------------------------------------------------------------------------
    {20, HELP, "The labour advisor",
     "The labour advisor shows how many people work, how many look for work and which kinds of "
     "building lack workers. Click a kind of work to give it a priority: it is then served first when "
     "there are too few workers for everyone."},
    {21, HELP, "The military advisor",
     "The military advisor lists your companies of soldiers and your warships, their strength and "
     "their orders, and tells you of armies that threaten the city or the kingdom."},
    {22, HELP, "The kingdom advisor",
     "The kingdom advisor shows the king's favour, your salary and your own savings, and the requests "
     "of the king and of other cities. Send what is asked for in time, and the king's favour grows; "
     "ignore a request, and it falls."},
    {23, HELP, "The ratings advisor",
     "Four ratings measure the city: culture (temples, schools and entertainment), prosperity (wealth "
     "and fine houses), monuments and the kingdom's favour. Click a rating to hear how to raise it. "
     "Missions often ask for a rating to be reached."},
    {24, HELP, "The trade advisor",
     "The trade advisor lists every good with what your storage yards hold of it and what the city "
     "does with it. Click a good to import or export it. See @46 trading goods and @32 the empire."},
    {25, HELP, "The population advisor",
     "The population advisor shows how your people live: their number over the years, their ages and "
     "the kinds of houses they live in. It also tells you why newcomers come or stay away."},
    {26, HELP, "The health advisor",
     "The health advisor shows how well your people are served by dentists, physicians, apothecaries "
     "and mortuaries, and warns of disease. Clean water from wells and water supplies keeps the city "
     "healthy."},
    {27, HELP, "The education advisor",
     "The education advisor counts the children in school and the people served by libraries. Scribal "
     "schools need papyrus; the better houses want both schools and libraries nearby."},
    {28, HELP, "Entertainment and festivals",
     "The entertainment advisor shows how many people jugglers, musicians, dancers and senet players "
     "reach. Each kind of performer needs a venue and a school that trains them. @P From this page you "
     "may also hold a festival for a god: the larger the festival, the more it costs and the happier "
     "the god and the people are."},
    {29, HELP, "The religion advisor",
     "The religion advisor shows the mood of each god and the temples and shrines built to them. A "
     "content god blesses the city; an angry god sends trouble. Keep temples near your houses and hold "
     "festivals now and then."},
    {30, HELP, "The finance advisor",
     "The finance advisor sets the tax rate and shows the money coming in and going out this year and "
     "last year: taxes, trade, wages, building and tribute."},
    {31, HELP, "The chief advisor",
     "The chief advisor sums up the city at a glance: work, food, health, crime, religion, the army and "
     "the treasury. Start here when you do not know what to do next."},
    {373, HELP, "The monuments advisor",
     "The monuments advisor follows the monuments the mission asks for: how far their work has come and "
     "which materials they still need. From here you may send stored goods to a monument."},

    // ---- the building information window's help ----------------------------------------------------
    {56, HELP, "Houses",
     "People live in houses and go to work from them. A house improves when it has what its level asks "
     "for: water, food from a bazaar, religion, entertainment, health, education and goods, and pleasant "
     "surroundings. It declines when it loses them. @P Better houses hold more people and pay more taxes."},
    {57, HELP, "Roads",
     "Walkers go along roads to bring their services to houses, and carts carry goods on them. Every "
     "building needs a road beside it. The road that crosses the map brings newcomers and traders. @P "
     "A steep bank rings the flood plain: a road goes down to the plain only where a pale ramp is cut "
     "into the bank, straight across it."},
    {58, HELP, "River crossings",
     "A ferry landing on each bank carries walkers across the river. Bridges span narrow water. The "
     "crossing joins the roads of both banks."},
    {59, HELP, "Irrigation",
     "Irrigation ditches bring the river's water to farms away from the flood plain. A water lift on "
     "the river's edge fills them; the farms beside a filled ditch grow better crops."},
    {61, HELP, "Water supply",
     "The water supply sends a water carrier through the streets. Houses that it reaches have clean "
     "water, which the better kinds of house need and which keeps disease away."},
    {62, HELP, "Wells",
     "A well gives water to every house within two tiles of it. It needs no workers, but it must stand "
     "on ground with water under it. Houses need water to grow beyond the simplest huts; the finer ones "
     "need the carrier of a water supply."},
    {2, HELP, "Bazaar",
     "The bazaar's buyer fetches food and goods from granaries and storage yards, and its trader walks "
     "the streets selling them to houses. A house needs a bazaar trader passing by to grow beyond the "
     "simplest huts. @P Use the bazaar's orders to choose what its buyer fetches."},
    {3, HELP, "Granary",
     "The granary keeps the food of farms, hunters and fishermen and hands it to bazaars. Keep your "
     "granaries stocked before the flood, when the farms on the plain stand under water. @P Its orders "
     "choose which foods it accepts, and how much."},
    {4, HELP, "Storage yard",
     "The storage yard keeps goods and raw materials until workshops, bazaars, monuments or traders "
     "need them. Its orders choose which goods it accepts, and how much of each."},
    {8, HELP, "Work camp",
     "The work camp sends labourers to the farms on the flood plain, which have no workers of their "
     "own, and to the monuments when work on them is under way. Build it beside your houses, on a street "
     "whose road leads down to the plain: it takes its own workers from the houses near it."},
    {60, HELP, "Weaver",
     "The weaver makes linen from flax. Linen is wanted by the better houses, by the embalmers and by "
     "traders."},
    {1, HELP, "Potter",
     "The potter turns clay into pots. Houses of the better sort want pottery, and traders buy it. A "
     "potter needs clay, brought by cart from a @92 clay pit or a @4 storage yard."},
    {96, HELP, "Brewery",
     "The brewery makes beer from barley. Beer is wanted by the better houses, by the senet houses and "
     "by traders."},
    {97, HELP, "Papyrus maker",
     "The papyrus maker turns reeds into papyrus, which the scribal schools need and traders buy."},
    {98, HELP, "Weaponsmith and chariot maker",
     "The weaponsmith makes weapons from copper; the chariot maker builds chariots from timber and "
     "weapons. Both supply the military academy and the forts, and traders buy them."},
    {99, HELP, "Jeweller",
     "The jeweller makes luxury goods from gems. The finest houses want them."},
    {364, HELP, "Brick maker",
     "The brick maker shapes bricks from clay and straw. Bricks build brick walls, mud brick pyramids "
     "and other monuments."},
    {89, HELP, "Wheat and barley farms",
     "Wheat and barley grow best on the flood plain, which the Nile waters every year. Farms on the "
     "plain take their workers from a @8 work camp and bring in one harvest a year, before the flood. "
     "Farms on meadows away from the plain employ their own workers. @P A farm on the plain stands "
     "wholly on it: all nine of its tiles on the furrowed soil, none on the bank around the plain, on dry "
     "ground or on the water. Its road comes down a ramp cut into the bank."},
    {90, HELP, "Food farms",
     "Lettuce, chickpeas, pomegranates and figs grow on the flood plain and on meadows. Their carts take "
     "the harvest to a granary. A city that eats more than one food lives better. @P A farm on the plain "
     "stands wholly on it: all nine of its tiles on the furrowed soil, none on the bank around the plain, "
     "on dry ground or on the water."},
    {91, HELP, "Flax farm",
     "Flax grows on the flood plain and on meadows. The weaver turns it into linen."},
    {92, HELP, "Clay pit",
     "The clay pit digs clay beside water. Potters and brick makers need it."},
    {93, HELP, "Mines",
     "Mines dig ore from rock that holds it: gold for the treasury, copper for the weaponsmith. Gold "
     "goes to the palace, which adds it to the city's funds."},
    {361, HELP, "Gem mine",
     "The gem mine cuts gems from rock. The jeweller makes them into luxury goods."},
    {94, HELP, "Wood cutter and reed gatherer",
     "The wood cutter fells trees for timber, and the reed gatherer cuts reeds in the marshes. Trees and "
     "reeds grow back after a while."},
    {95, HELP, "Quarries",
     "Quarries cut blocks of stone, limestone, granite or sandstone from rock. Monuments and large "
     "temples are built of these stones."},
    {359, HELP, "Hunting lodge",
     "The hunters of the lodge chase the game that roams the land and bring the meat to a granary. It "
     "is the first food of a young city."},
    {360, HELP, "Cattle ranch",
     "The cattle ranch raises cattle on straw and sends meat to the granaries."},
    {363, HELP, "Guilds",
     "The carpenters', bricklayers' and stonemasons' guilds send their craftsmen to the monuments. Each "
     "guild also needs its material brought to the work: timber, bricks or stone."},
    {63, HELP, "Dentist",
     "The dentist walks the streets caring for teeth. The better houses want a dentist's visits."},
    {64, HELP, "Physician",
     "The physician visits the houses and keeps disease away. A city without physicians is open to "
     "plague."},
    {65, HELP, "Apothecary",
     "The apothecary's walker brings remedies against the fevers of the marshes. Houses near water need "
     "him most."},
    {66, HELP, "Mortuary",
     "The embalmers of the mortuary prepare the dead for the afterlife. They need linen; the better "
     "houses want their service."},
    {67, HELP, "Temples",
     "A temple sends its priests through the streets; houses they reach have religion, and the god of "
     "the temple is pleased. Each god wants temples of its own. See the @29 religion advisor."},
    {68, HELP, "Scribal school",
     "The scribal school teaches the children of the houses around it. It needs papyrus."},
    {70, HELP, "Library",
     "The library's librarian brings scrolls to the houses. The finest houses want a library nearby."},
    {71, HELP, "Juggler's booth",
     "Jugglers trained at a juggling school perform at the booth; houses near it have entertainment. "
     "It is built over a crossing of two roads, which stays open to walkers."},
    {72, HELP, "Bandstand",
     "Musicians from the conservatory play at the bandstand, and jugglers may perform there too. "
     "It is built over a crossing of two roads."},
    {73, HELP, "Dance pavilion",
     "Dancers from the dance school perform at the pavilion, with musicians and jugglers. "
     "It is built over a crossing of two roads."},
    {74, HELP, "Senet house",
     "People come to the senet house to play the board game and drink beer. It needs beer."},
    {75, HELP, "Schools of the performers",
     "The juggling school, the conservatory and the dance school train performers and send them to the "
     "venues of the city."},
    {76, HELP, "Courthouse",
     "The courthouse's magistrate keeps order and lowers crime in the houses he passes."},
    {77, HELP, "Palace",
     "The palace is the seat of the city's government. Its tax collectors gather taxes, and gold from "
     "the mines is brought here. A city may have only one palace."},
    {78, HELP, "Mansions",
     "Your mansion is your own house in the city. Your salary is paid into your savings there."},
    {80, HELP, "Tax office",
     "The tax collectors of the tax office walk the streets and gather taxes from the houses they pass. "
     "Houses no collector reaches pay nothing."},
    {81, HELP, "Engineer's post",
     "The engineer's post sends engineers through the streets; they repair the buildings they pass "
     "before they fall down. A post sends them only while it has its workers, and they repair only what "
     "stands within two tiles of the streets they walk: a building on a lane of its own wants a post of "
     "its own nearby."},
    {355, HELP, "Fire house",
     "The fire house sends firemen through the streets; they lower the risk of fire in the buildings "
     "they pass and put out the fires they find."},
    {86, HELP, "Police station",
     "The police station's constables walk the streets, catch thieves and keep crime down."},
    {358, HELP, "Roadblock",
     "A roadblock lets the city's carts and traders through but stops walkers who roam, so that they "
     "stay in the streets you want them to serve."},
    {79, HELP, "Beautification",
     "Gardens, plazas and statues make the land around them more pleasant, which the better houses "
     "need."},
    {82, HELP, "Shipwright",
     "The shipwright builds fishing boats for the fishing wharves and warships for the warship "
     "wharves. It needs timber."},
    {83, HELP, "Dock",
     "River traders unload and load their goods at the dock. Its dockers carry the goods to and from "
     "the storage yards."},
    {84, HELP, "Fishing wharf",
     "The fishing boat of the wharf catches fish in the river and brings it to the wharf; carts take it "
     "to a granary."},
    {357, HELP, "Transport wharf",
     "The transport wharf keeps a transport ship that carries your soldiers along the river."},
    {356, HELP, "Warship wharf",
     "The warship wharf keeps a warship that guards the river against enemy ships."},
    {365, HELP, "Warships",
     "A warship fights enemy ships on the river. Give it its orders from this window."},
    {367, HELP, "Transport ships",
     "A transport ship carries a company of soldiers along the river to where they are needed."},
    {366, HELP, "Festival square",
     "Festivals to the gods are held at the festival square. A city needs one before it can hold a "
     "festival; see @28 festivals."},
    {85, HELP, "Walls, towers and gatehouses",
     "Walls keep enemies out; towers on them shoot at enemies nearby, and gatehouses let your own people "
     "through. Towers need workers from the recruiter's soldiers."},
    {37, HELP, "Forts",
     "A fort houses a company of infantry, archers or charioteers. The recruiter sends new soldiers to "
     "it; the military academy trains them better. Give the company its orders from this window."},
    {87, HELP, "Companies",
     "A company of soldiers holds a place, follows an enemy or returns to its fort as you order. Its "
     "morale falls as it loses men."},
    {88, HELP, "Military academy and recruiter",
     "The recruiter gathers new soldiers for the forts and the towers, and needs weapons for them. The "
     "military academy trains soldiers before they join their fort."},
    {362, HELP, "The sphinx",
     "The sphinx is carved from the rock by stonemasons. Once finished it guards the city forever."},
    {372, HELP, "Obelisks",
     "An obelisk is cut from a single block of stone and raised by the stonemasons' guild."},
    {69, HELP, "The sun temple",
     "The sun temple to Ra is raised by the guilds from stone and bricks. It pleases Ra greatly."},
    {368, HELP, "The mausoleum",
     "The mausoleum is the tomb of a great official, built in chambers by the guilds."},
    {38, HELP, "The pyramid",
     "A pyramid is the tomb of a king. Labourers from the work camps prepare the ground, and the "
     "stonemasons lay its blocks layer by layer. It needs stone and limestone."},
    {54, HELP, "The bent pyramid",
     "The bent pyramid changes its slope halfway up. It is built of stone and limestone."},
    {55, HELP, "The mud brick pyramid",
     "The mud brick pyramid is built of bricks and faced with limestone."},
    {375, HELP, "The step pyramid",
     "The step pyramid rises in steps of stone, one upon the other."},
    {371, HELP, "The mastaba",
     "The mastaba is a low tomb of bricks over a burial chamber."},

    // ---- the city's news -----------------------------------------------------------------------------
    {101, NEWS, "A town of 500", "Your city has 500 people. The king has heard of it."},
    {102, NEWS, "A town of 1000", "Your city has 1000 people. Traders speak of it along the river."},
    {103, NEWS, "A city of 2000", "Your city has 2000 people. It is a true town of the Nile now."},
    {104, NEWS, "A city of 3000", "Your city has 3000 people, and it grows still."},
    {105, NEWS, "A city of 5000", "Your city has 5000 people. The king counts it among his great towns."},
    {106, NEWS, "A city of 10000", "Your city has 10000 people. Its name is known across the kingdom."},
    {107, NEWS, "A city of 15000", "Your city has 15000 people."},
    {108, NEWS, "A city of 20000", "Your city has 20000 people. Few cities of the kingdom are larger."},
    {109, NEWS, "A city of 25000", "Your city has 25000 people: it is a wonder of the land."},
    {111, PLACE, "Fire!",
     "A building has caught fire. Fire houses nearby put fires out and keep them from starting. Use "
     "the go-to button to see the place."},
    {112, PLACE, "A building collapsed",
     "A building has fallen down for want of repairs. Engineers from an engineer's post keep buildings "
     "standing, if the post has its workers and the engineers pass within two tiles of the building. Use "
     "the go-to button to see the place."},
    {160, PLACE, "Robbery!",
     "A thief has stolen from the city: part of the treasury kept at the palace, or a cart's load of gold "
     "on its way there. Thieves come from houses where crime has grown, and crime grows where people are "
     "unhappy. A police station's constables walk the streets, keep crime down in the houses they pass and "
     "catch thieves. Use the go-to button to see the place."},
    {326, PLACE, "Disease",
     "People are falling ill in a house. Physicians keep disease away; use the go-to button to see the "
     "house."},
    {327, PLACE, "Plague",
     "Plague has broken out in a house and may spread. Physicians and clean water keep it away."},
    {328, PLACE, "Malaria",
     "The fevers of the marshes strike a house near water. Apothecaries bring remedies against them."},
    {279, PLACE, "The way is opened",
     "Buildings blocked the road across the map, so that newcomers and traders could not pass. The "
     "newest of them has been pulled down to open the way."},
    {315, NEWS, "The way is opened",
     "Walls and ditches blocked the way across the map; they have been opened so that newcomers and "
     "traders can pass."},
    {114, NEWS, "Ships cannot reach the dock",
     "A trade ship found no way along the river to your dock and turned back."},
    {316, NEWS, "No dock",
     "River traders would come to your city, but it has no dock where they could moor."},
    {136, NEWS, "Workers are short",
     "There are not enough workers for every building: some stand idle or work at half strength, fire "
     "houses and engineer's posts among them, whose walkers then seldom leave. More houses bring more "
     "workers; until they come, build no more than the city can staff."},
    {121, NEWS, "A year in debt",
     "The city has ended the year in debt. The king is displeased; pay your debts soon."},
    {116, NEWS, "The treasury is empty",
     "The city is deep in debt. If nothing changes, the king will send his own officials to govern."},
    {115, NEWS, "Debts forgiven",
     "The king has forgiven the city's debts this once. Do not let it happen again."},
    {117, NEWS, "The king takes over",
     "The city's debts were too great: the king's own army comes to restore order."},
    {146, NEWS, "A monument is finished",
     "The work on a monument is complete. The people are proud, and the kingdom admires it."},
    {311, NEWS, "The city is lost",
     "Your city can no longer stand against its enemies. The mission is lost."},
    {304, PLACE, "Seth strikes the enemy",
     "Seth has struck the enemies in your land: they stand helpless before your soldiers."},

    // Invasions: the warnings, the arrival and its calling off.
    {119, ARMY, "An enemy army gathers", "A foreign army gathers against your city. It will come within two years."},
    {118, ARMY, "An enemy army marches", "A foreign army marches on your city. It will arrive within a year."},
    {113, ARMY, "The enemy is near", "A foreign army will reach your city within months. Prepare your defences."},
    {126, ARMY, "The king's army gathers", "The king's army gathers against your city."},
    {125, ARMY, "The king's army marches", "The king's army marches on your city. It will arrive within a year."},
    {124, ARMY, "The king's army is near", "The king's army will reach your city within months."},
    {129, ARMY, "A rival city arms", "A rival city of the kingdom arms itself against you."},
    {128, ARMY, "A rival city marches", "A rival city's army marches on yours. It will arrive within a year."},
    {127, ARMY, "A rival army is near", "A rival city's army will reach your city within months."},
    {133, ARMY, "Invasion!", "Enemies have entered your land. Send your soldiers against them."},
    {120, NEWS, "The invasion is called off", "The army that marched on your city has turned back."},

    // Festivals.
    {137, NEWS, "A festival", "The people enjoyed a small festival, and the god is pleased."},
    {138, NEWS, "A great festival", "The great festival delighted the people and pleased the god."},
    {139, NEWS, "A grand festival", "The grand festival will be remembered for years. The god is delighted."},

    // The gods' blessings and curses.
    {295, NEWS, "Osiris blesses the fields", "Osiris is pleased: the farms will bring in a double harvest."},
    {340, NEWS, "Osiris blesses the flood", "Osiris is pleased: the coming flood will be richer."},
    {321, NEWS, "Osiris smiles", "Osiris is content: the coming flood will be a little richer."},
    {140, NEWS, "Osiris is angry", "Osiris is angry: the coming flood will be poor."},
    {290, NEWS, "Osiris drowns the fields", "Osiris is displeased: the flood will ruin the farms' crops."},
    {341, NEWS, "Osiris frowns", "Osiris is displeased: the coming flood will be a little poorer."},
    {296, NEWS, "Ra blesses trade", "Ra is pleased: your exports fetch higher prices for a while."},
    {329, NEWS, "Ra raises your name", "Ra is pleased: the king thinks much better of your city."},
    {331, NEWS, "Ra favours your traders", "Ra is content: traders favour your city for a while."},
    {322, NEWS, "Ra smiles", "Ra is content: the king thinks a little better of your city."},
    {332, NEWS, "Ra turns the traders away", "Ra is angry: traders shun your city for a while."},
    {280, NEWS, "Ra shames your city", "Ra is angry: the king thinks much less of your city."},
    {333, NEWS, "Ra stops all trade", "Ra is angry: no trader will come to your city for a while."},
    {334, NEWS, "Ra troubles trade", "Ra is displeased: trade goes badly for a while."},
    {291, NEWS, "Ra frowns", "Ra is displeased: the king thinks a little less of your city."},
    {297, NEWS, "Ptah fills the storage yards", "Ptah is pleased: your storage yards fill with goods."},
    {145, NEWS, "Ptah would bless you", "Ptah is pleased, but your city has no storage yard to fill."},
    {323, NEWS, "Ptah supplies the workshops", "Ptah is content: your workshops receive their materials."},
    {142, NEWS, "Ptah ruins industry", "Ptah is angry: a workshop has been destroyed."},
    {141, NEWS, "Ptah is angry", "Ptah is angry, but his anger found nothing to strike this time."},
    {292, NEWS, "Ptah ruins a storage yard", "Ptah is displeased: goods in a storage yard are lost."},
    {298, NEWS, "Seth stands with your soldiers", "Seth is pleased: he will strike the next enemies who come."},
    {324, NEWS, "Seth shields your soldiers", "Seth is content: your soldiers are protected for a while."},
    {281, NEWS, "Seth wrecks the ships", "Seth is angry: your ships are wrecked."},
    {293, NEWS, "Seth destroys a fort", "Seth is displeased: a fort has been destroyed."},
    {143, NEWS, "Seth is angry", "Seth is angry, but your city has no fort for him to strike."},
    {299, NEWS, "Bast blesses the homes", "Bast is pleased: your houses are well stocked with goods."},
    {325, NEWS, "Bast holds a festival", "Bast is content: the city celebrates a festival in her honour."},
    {144, NEWS, "Bast destroys houses", "Bast is angry: houses have fallen to ruin."},
    {294, NEWS, "Bast sends plague", "Bast is displeased: plague strikes the city."},

    // The flood's forecast, posted in the weeks after a flood: it speaks of the next one (the failed and
    // the perfect flood have words of the event messages).
    {343, NEWS, "A poor flood to come",
     "The priests have read the river: the next flood will be poor, and the farms will yield little."},
    {345, NEWS, "A poor flood to come",
     "The priests have read the river: the next flood will be poor, though Osiris softens it a little."},
    {342, NEWS, "A fair flood to come", "The priests have read the river: the next flood will be fair."},
    {346, NEWS, "A fair flood to come",
     "The priests have read the river: the next flood will be fair, helped by Osiris's favour."},
    {347, NEWS, "A good flood to come",
     "The priests have read the river: the next flood will be good, and the farms will do well."},
    {348, NEWS, "An excellent flood to come",
     "The priests have read the river: the next flood will be excellent, with rich harvests."},

    // ---- the tutorial ---------------------------------------------------------------------------------
    {249, TUTORIAL, "Welcome to the marsh",
     "The king sends you to settle the reeds by the river. Start with a road from the road that crosses "
     "the map, then lay housing plots beside it. @P Newcomers settle on the plots even without water, "
     "but a house grows only once water reaches it: put a well close to the plots. As the houses grow, "
     "more people live in them and the city grows; once the houses are full, newcomers wait for more plots. @P Newcomers also want work: where many have no job the "
     "city sours and fewer come, and a workplace takes its workers only from the houses near it. @P The "
     "goals of the mission are in the briefing, "
     "which the side panel's button shows again."},
    {252, TUTORIAL, "Fire in the reeds",
     "Across the river, the reed cutters' old hut by the marsh has caught fire. Reed and straw burn easily: "
     "in time every building of your town grows ready to burn, and a fire leaps to the buildings beside "
     "it. @P You may now build fire houses. Place one among your houses and workshops before they grow "
     "old: its firemen walk the streets, keep fires from starting in the buildings they pass and put out "
     "the fires they find."},
    {253, TUTORIAL, "A building fell",
     "Across the river, the hunters' old lodge has fallen down: nobody repaired it. In time every building "
     "of your town wears out the same way, and buildings raised together fall together. @P You may now "
     "build engineer's posts. Place one among your buildings: its engineers walk the streets and repair "
     "what they pass. @P Later collapses are listed in the messages (the side panel's message button); at "
     "most one a year opens over the city."},
    {239, TUTORIAL, "Food for the people",
     "Your people need food to grow their huts into better houses. @P Farm the flood plain: the band of "
     "dark, furrowed soil between your town and the river, which the Nile waters every year. If you do "
     "not see it, move the view towards the river: click the blue river on the map in the side panel. A "
     "farm takes three by three tiles of the plain. Choose a farm and move it over the plain: where it "
     "shows green it fits, and a click places it; red squares mean part of it would lie on the bank, on "
     "dry ground or on the water. A farm on the plain brings in one harvest a year, just before the river "
     "floods in October (the farm's window shows the month): grown a whole year, food for some 250 people "
     "until the next; planted a few months before the flood, less. A town of 500 needs two farms. @P A "
     "steep bank rings the plain, and roads go down it only where a pale ramp is cut into it. Lay a road "
     "from your streets down a ramp to the farm. @P The farms have no workers of their own: a work camp "
     "sends them labourers along the roads. Build the work camp and a granary beside your houses, on a "
     "street the road to the farms starts from, for a workplace takes its workers only from the houses "
     "near it. The carts bring the harvest to the granary, which takes it in only with all its workers. "
     "@P You may now build granaries, bazaars and hunting lodges: the bazaar's buyer fetches food from "
     "the granary, and its trader sells it in the streets. The population advisor joins you. More on @89 "
     "farms."},
    {255, TUTORIAL, "Water for all",
     "The granary is full. Your houses now want cleaner water. @P You may build water supplies: their "
     "carriers bring water to the houses they pass."},
    {258, TUTORIAL, "The gods",
     "Gold has reached the palace, and the gods of the land wake. @P You may now build shrines, temples "
     "and a festival square. Every god this land knows wants a temple of its own: build one to each near "
     "your houses (in the hills, to Osiris and to Bast). Their priests bring religion to the houses they "
     "pass, and such houses grow into homes for more people. A god left without a temple grows angry. @P "
     "The religion advisor joins you: it shows the mood of each god."},
    {240, TUTORIAL, "Entertainment",
     "Bast, goddess of the home, wants joy in your houses: your people want to be entertained. @P You may now build jugglers' "
     "booths and a juggling school. A booth stands over a crossing of two roads, on a square no house or "
     "other building takes: lay a new crossing where the ground is free. The school trains the "
     "jugglers who perform there. Houses near a booth grow larger still. The entertainment advisor joins "
     "you."},
    {250, TUTORIAL, "Health",
     "Disease has struck the city. @P You may now build apothecaries and physicians to keep it away. The "
     "health advisor joins you."},
    {318, TUTORIAL, "Keeping the city healthy",
     "Physicians keep disease away, apothecaries fight the fevers of the marshes. Place them where their "
     "walkers reach every house, and watch the health advisor's reports."},
    {259, TUTORIAL, "Industry",
     "Your granaries are full of food. Your people now want goods. @P You may now build clay pits, "
     "potters and storage yards: clay goes from the pit to the potter, and the pots to the storage yard "
     "and the bazaar. The labour advisor joins you."},
    {251, TUTORIAL, "The kingdom",
     "The king has asked something of your city. @P The kingdom advisor joins you: send what is asked "
     "for in time, and the king's favour grows."},
    {256, TUTORIAL, "A pleasant city",
     "Your storage yards hold pottery. @P You may now build gardens, statues and plazas, which make the "
     "land around them pleasant, and ferries and roadblocks. In a year the king will ask for a "
     "monument."},
    {257, TUTORIAL, "The full city",
     "The king asks for a monument, and every building of the period is open to you now: farms and "
     "workshops, schools and libraries, courthouses and tax offices. Every advisor joins you."},
    {282, TUTORIAL, "A new lesson", "Your city is ready for greater works. Look to the monuments advisor."},
    {241, TUTORIAL, "Welcome to the hills",
     "Water is scarce in these hills. A well works only on ground with water under it: the green land "
     "towards the river, which the water overlay shows. On the sand a well is refused. @P Lay your street "
     "on from the bend of the road towards the river, and put the housing plots and their wells on the "
     "green. @P Once the town passes some 300 people, crime grows in the houses whose people are unhappy, "
     "and thieves go for the treasury the palace keeps. A police station among the houses of each street "
     "keeps crime down: build one before then. @P People want work too: once the palace's tax collectors "
     "reach the houses, a town where more than a quarter of the people find no work grows unhappier month by "
     "month, until its people leave. Build workplaces as the town grows (farms, the gold mine, services); rest the mouse on "
     "the palace to see how many have no work. @P Newcomers settle only where the houses have room: as they "
     "fill, lay more plots (the population advisor shows the room left). The goals of the mission are in "
     "the briefing, which the side panel's button shows again."},
    {242, TUTORIAL, "Welcome to the oasis",
     "The desert is dry: a well works only on the green ground by the river, which the water overlay "
     "shows. @P Lay your street on from the bend of the road, straight over the sand to the green, and put "
     "the palace, the housing plots and their wells there. @P The goals of the mission are in the "
     "briefing, which the side panel's button shows again."},
    {243, TUTORIAL, "Welcome to the cliffs",
     "The cliffs hold good stone. Build workshops and storage yards, and trade what you make."},
    {244, TUTORIAL, "Welcome to the crossing",
     "Two roads meet here. Trade and the kingdom's favour will make this the period's greatest city. "
     "The ratings advisor joins you."},
    {245, TUTORIAL, "A new age",
     "A new age begins. The military advisor and the fleet stand ready."},
    {246, TUTORIAL, "A new mission", "A new city awaits you by the river."},
    {247, TUTORIAL, "A new mission", "A new city awaits you by the river."},
    {248, TUTORIAL, "A new mission", "A new city awaits you by the river."},
    {284, TUTORIAL, "A new mission", "A new city awaits you by the river."},
    {285, TUTORIAL, "A new mission", "A new city awaits you by the river."},
};
// clang-format on

void set_look(MessageTemplate &t, Look look)
{
    // Start from a fresh template, so that nothing from an earlier fill survives. The branches
    // below set only the fields in which a look differs and rely on this: HELP sets neither
    // category nor title_y, and the news looks leave title_y alone. Without the reset, an entry
    // that had once been a lesson and became a help page would keep category 4 and a title_y of
    // 14. It has to come first, since it would wipe whatever was set before it.
    t = MessageTemplate{};
    // Set ahead of the switch, so all five looks get the same value, help pages and lessons
    // included. A look that should differ has to overwrite it in its own case, because the reset
    // above has already discarded any value the entry brought along.
    t.urgent = 1;
    // Every message stands over the city view beside the side panel at 640 x 480 too, where the dialog
    // origin is the screen's corner: the panel starts at x 478.
    t.dialog_x = DEMO_MESSAGE_X;
    // The width goes together with the x position set just before it: the two decide where the
    // right edge falls, and that edge has to stay left of the side panel's x of 478. The position
    // is a screen coordinate, while the width is a count of blocks, so the one cannot be traded
    // for the other without converting. Both are common to all looks, hence a change here moves or
    // widens the help pages, the news and the lessons alike.
    t.width_blocks = DEMO_MESSAGE_WIDTH_BLOCKS;
    // Five looks end in three groups: HELP alone, the three kinds of city message together, and
    // TUTORIAL alone. Each group closes with a break that matters, since the next group writes the
    // same fields: HELP running on would turn kind 0 into 2, and a news item running on would
    // become category 4 with the tall layout of a lesson. There is no default case; compilers that
    // check switches over an enum, such as GCC and Clang with their usual warnings on, can then
    // point out a look that was added and not handled.
    switch (look) {
    // Category and title_y are not mentioned in this case, so a help page keeps the values that a
    // fresh template gives them. If such a page ever needs another title position, it is set here,
    // as the lessons do.
    case HELP:
        // The one field value that sets help pages apart from the rest: the other four looks all
        // use kind 2. Message 34, the page about messages, is therefore kind 0, while 111, a fire
        // in the city, is kind 2.
        t.kind = 0;
        // The same top edge and height as the lessons have further down. The numbers are written
        // out in both cases, so a change to one does not reach the other; alter both if help pages
        // and lessons are to keep the same frame.
        t.dialog_y = 32;
        // The height is fixed for the look and does not follow the length of the text. The
        // one-sentence page about the step pyramid (375) gets the same 26 blocks as the page on
        // building (110) with its two long paragraphs. Editing a body therefore never calls for a
        // change here by itself.
        t.height_blocks = 26;
        break;
    // The three kinds of city message share one frame and one kind and differ in the category
    // alone. Keeping them in one case means that a change to the news frame reaches plain news,
    // places and armies at once.
    case NEWS:
    case PLACE:
    case ARMY:
        t.kind = 2;
        // The category is what remains of the look once the template is filled. The conditions are
        // tried from left to right: for message 111 (PLACE) the first holds and gives 1, for 133
        // (ARMY) the first fails and the second gives 7, and for 101 (NEWS) both fail and the last
        // value, 0, is taken. A further look added to this group of cases would also end at 0
        // unless it gets a condition of its own.
        t.category = look == PLACE ? 1 : look == ARMY ? 7 : 0;
        // Top edge and height of the news come from named constants, unlike the written-out 32 and
        // 26 of the help pages and lessons. They belong together: moving the top edge down without
        // reducing the height moves the bottom edge down by the same distance.
        t.dialog_y = DEMO_NEWS_Y;
        // One height serves every city message, from the single sentence of 107 to the longest
        // news, such as the robbery in 160. Like the other heights it is not computed from the
        // body, so a row may be reworded without touching the layout.
        t.height_blocks = DEMO_NEWS_HEIGHT_BLOCKS;
        break;
    // A mix of the two groups above: lessons have the kind of a city message but the frame of a
    // help page. That frame suits the bodies of several paragraphs that many lessons have, such as
    // 239 on food and 241 on the hills; short ones like 246 get it as well.
    case TUTORIAL:
        // The same kind as news, places and armies, so kind alone cannot tell a lesson from a city
        // message. The category in the next statement makes the difference.
        t.kind = 2;
        // Of the looks set here, only the lessons get category 4; the news group uses 0, 1 and 7.
        // Changing it to one of those would leave a lesson and a city message with the same pair
        // of kind and category, and only the frame would still differ.
        t.category = 4;
        // Repeats the top edge of the HELP case on purpose of layout: lesson and help page open at
        // the same height on the screen. It has to be set here, since after the reset the template
        // holds no position of its own from the table.
        t.dialog_y = 32;
        t.height_blocks = 26;
        // The only place where the title's vertical position is set; the other four looks keep the
        // value of a fresh template. It is therefore also the field to look at when a lesson's
        // heading sits differently from that of a help page, although both have the same frame.
        t.title_y = 14;
        break;
    }
}

} // namespace

// Writes the table over entries that already exist, so the vector must have its full size before
// the call; it is neither grown nor shrunk here, and an empty one stays empty. Entries without a
// row keep what they hold. For an id that has a row, this call replaces the words and layout set
// earlier, and a later writer replaces these in turn, so the order of the calls decides whose text
// is shown. Running it twice gives the same result as running it once.
void demo_messages_words(std::vector<DemoMessage> &messages)
{
    // Rows are handled from top to bottom, but their order carries no meaning as long as each id
    // occurs once, as it does now; they are grouped by subject for the reader. Should an id be
    // entered twice, the lower row would win without any notice, because it writes over the same
    // entry again.
    for (const MessageWords &w : message_words) {
        // A row whose id has no entry is skipped in silence, and the loop goes on with the next
        // one. With 300 messages, id 299 is written, while 300 and above, such as 304 or 375, are
        // passed over. The size is compared as size_t, to which a negative id would convert as a
        // huge number, so the sign is tested first, on the original value. A message that keeps
        // its old text after a new row was added may have an id beyond the end of the vector.
        if (w.id < 0 || static_cast<size_t>(w.id) >= messages.size())
            continue;
        // This has to be a reference: with a copy, the assignments below would change a temporary
        // and the vector would stay as it was. The index is valid because of the test just above,
        // and the reference stays valid because nothing in the loop resizes the vector.
        DemoMessage &m = messages[static_cast<size_t>(w.id)];
        // Replaces the whole layout, not just the fields that the look names, so values put into
        // it by an earlier step are lost. Adjustments to a single message's layout must come after
        // this function. For row 111 the result is kind 2, category 1 and the news frame; for row
        // 252 it is kind 2, category 4, the tall frame and title_y 14.
        set_look(m.layout, w.look);
        // The words are taken over as the row gives them, with no trimming and no check of their
        // length against the width of the frame. A longer title has to be tried on the screen.
        m.title = w.title;
        // The table has no column for a subtitle, so one left from an earlier fill has to be
        // removed here. Otherwise it would stay and appear with a title and body it does not
        // belong to.
        m.subtitle.clear();
        // The markup goes in unread: the paragraph, line and link signs are stored as part of the
        // text, and nothing here checks that a link's number has a message. A mistyped number
        // therefore passes this function unnoticed and has to be caught by opening the page.
        m.body = w.body;
    }
}
