/*
 * Holds the texts in a table built into the program and looks them up by message and language. A
 * row belongs to one MessageId and a column to one language; localized() reads the system
 * language, and message() turns both values into indices and reads the cell, taking English for a
 * language without a column. Because the enum numbers serve directly as indices, the order of rows
 * and the first and last columns are checked at compile time. Nothing here is written at run time,
 * so the lookups need no set-up and no order of calls.
 */
#include "text/messages.hpp"

#include <array>

namespace zorvane {

namespace {

using Strings = std::array<std::string_view, kTextLanguageCount>;

// One message in all its languages. It is a plain aggregate of constant-friendly members, which
// lets the whole table be constexpr and be checked by the compiler. A new message needs three
// things that agree: a value in MessageId, a count in kMessageCount that includes it, and a row at
// the position of that value.
struct Row {
    // Not used by the lookup, which goes by position. It is there so that rowsInOrder() can
    // compare it with the row's index, and it tells a reader which message the strings belong to.
    MessageId id;
    // The views point at string literals, which live as long as the program, so no text is copied
    // into the table. Each row must list every language. A string left out moves the later ones
    // one column to the left: without the Dutch entry, German players would read the Italian text,
    // and the last column would be an empty view. The compiler refuses a row with too many strings
    // but accepts one with too few.
    Strings text;  ///< in the order of zv::SystemLanguage, English to Chinese
};

// clang-format off
// Columns: English, French, Arabic, Dutch, German, Italian, Japanese, Polish, Portuguese, Russian,
// Spanish, Turkish, Chinese. "\n" is a line break; blanks around it belong to the layout of each
// language (the result panel centres every line).
constexpr std::array<Row, kMessageCount> kCatalogue{{
    {MessageId::LevelCleared, {
        "Level Cleared",
        "Niveau effacé",
        "نجاح المستوى",
        "Niveau gewist",
        "Level abgeschlossen",
        "Livello finito",
        "レベルクリア",
        "Poziom wyczyszczone",
        "Nível concluído",
        "Уровень очищен",
        "Nivel completado",
        "Seviye tamamlandı",
        "等级完成",
    }},
    {MessageId::LevelFailed, {
        "Level Failed",
        "Niveau échoué",
        "فشل المستوى",
        "Level niet gehaald",
        "Level gescheitert",
        "Livello fallito",
        "レベルに失敗しました",
        "Poziom nieudany",
        "Nível falhado",
        "Уровень провален",
        "Nivel fracasado",
        "Seviye geçilemedi",
        "级别失败",
    }},
    {MessageId::ForestWorldCompleted, {
        "Congratulations! \n You have cleared \n all Forest world Levels.",
        "Toutes nos félicitations!\n Tous les niveaux de \n Forest World ont terminé.",
        "تهانينا!\n لقد أنهيت جميع\n مستويات عالم الغابة.",
        "Gefeliciteerd!\n Je hebt alle levels\n van de Boswereld gehaald.",
        "Herzliche Glückwünsche! \n Du hast alle Wald \n World Levels beendet.",
        "Complimenti!\n Hai finito tutti i \n livelli del mondo della foresta.",
        "おめでとう！\n フォレストワールドのす \n べてのレベルがクリアされました。",
        "Gratulacje!\n Ukończyłeś wszystkie\n poziomy Świata Lasu.",
        "Parabéns!\n Você concluiu todos\n os níveis do Mundo da Floresta.",
        "Поздравляем!\n Вы прошли все\n уровни Лесного мира.",
        "¡Enhorabuena!\n Has completado todos\n los niveles del Mundo Bosque.",
        "Tebrik ederiz!\n Tüm orman \n seviyeleri bitti.",
        "恭喜！\n所有森林\n水平都完成了",
    }},
    {MessageId::DesertWorldCompleted, {
        "Congratulations! \n You have cleared all \n Desert world Levels.",
        "Félicitations !\n Vous avez terminé tous \n les niveaux du monde Désert.",
        "تهانينا!\n لقد أنهيت جميع\n مستويات عالم الصحراء.",
        "Gefeliciteerd!\n Je hebt alle levels van\n de Woestijnwereld gehaald.",
        "Herzlichen Glückwunsch! \n Du hast alle Level \n der Wüstenwelt geschafft.",
        "Complimenti!\n Hai finito tutti i \n livelli del mondo del deserto.",
        "おめでとう！\n 砂漠ワールドのすべての \n レベルがクリアされました。",
        "Gratulacje!\n Ukończyłeś wszystkie\n poziomy Świata Pustyni.",
        "Parabéns!\n Você concluiu todos\n os níveis do Mundo do Deserto.",
        "Поздравляем!\n Вы прошли все\n уровни Пустынного мира.",
        "¡Enhorabuena!\n Has completado todos\n los niveles del Mundo Desierto.",
        "Tebrik ederiz!\n Tüm çöl \n seviyeleri bitti.",
        "恭喜！\n沙漠世界的\n所有关卡都已完成",
    }},
    {MessageId::SnowWorldCompleted, {
        "Congratulations!\n You have cleared\n all Snow world Levels.",
        "Félicitations !\n Vous avez terminé tous\n les niveaux du monde Neige.",
        "تهانينا!\n لقد أنهيت جميع\n مستويات عالم الثلج.",
        "Gefeliciteerd!\n Je hebt alle levels\n van de Sneeuwwereld gehaald.",
        "Herzlichen Glückwunsch!\n Du hast alle Level\n der Schneewelt geschafft.",
        "Complimenti!\n Hai finito tutti i\n livelli del mondo della neve.",
        "おめでとう！\n スノーワールドのすべての\n レベルがクリアされました。",
        "Gratulacje!\n Ukończyłeś wszystkie\n poziomy Świata Śniegu.",
        "Parabéns!\n Você concluiu todos\n os níveis do Mundo da Neve.",
        "Поздравляем!\n Вы прошли все\n уровни Снежного мира.",
        "¡Enhorabuena!\n Has completado todos\n los niveles del Mundo Nieve.",
        "Tebrik ederiz!\n Tüm kar \n seviyeleri bitti.",
        "恭喜！\n雪地世界的\n所有关卡都已完成",
    }},
    {MessageId::Reward, {
        "Need Extra Ball ?",
        "Besoin d'une balle en plus ?",
        "هل تحتاج إلى كرة إضافية؟",
        "Extra bal nodig?",
        "Brauchst du einen Extraball?",
        "Ti serve una palla in più?",
        "追加のボールが必要ですか？",
        "Potrzebujesz dodatkowej piłki?",
        "Precisa de uma bola extra?",
        "Нужен дополнительный мяч?",
        "¿Necesitas una bola extra?",
        "Ekstra top ister misin?",
        "需要额外的球吗？",
    }},
    {MessageId::SkipLevel, {
        "Watch video to\n skip level",
        "Regardez une vidéo pour\n passer le niveau",
        "شاهد فيديو\n لتخطي المستوى",
        "Bekijk een video om\n het level over te slaan",
        "Video ansehen, um\n das Level zu überspringen",
        "Guarda un video per\n saltare il livello",
        "動画を見て\n レベルをスキップ",
        "Obejrzyj film, aby\n pominąć poziom",
        "Assista a um vídeo para\n pular o nível",
        "Посмотрите видео, чтобы\n пропустить уровень",
        "Mira un vídeo para\n saltar el nivel",
        "Seviyeyi atlamak için\n video izle",
        "观看视频\n跳过关卡",
    }},
    {MessageId::WatchToContinue, {
        "Watch video to\n continue Playing..",
        "Regardez une vidéo pour\n continuer à jouer..",
        "شاهد فيديو\n لمواصلة اللعب..",
        "Bekijk een video om\n verder te spelen..",
        "Video ansehen, um\n weiterzuspielen..",
        "Guarda un video per\n continuare a giocare..",
        "動画を見て\n プレイを続ける..",
        "Obejrzyj film, aby\n grać dalej..",
        "Assista a um vídeo para\n continuar jogando..",
        "Посмотрите видео, чтобы\n продолжить игру..",
        "Mira un vídeo para\n seguir jugando..",
        "Oynamaya devam etmek için\n video izle..",
        "观看视频\n继续游戏..",
    }},
    // The caption keeps one trailing blank in every language, as the English one has.
    {MessageId::HowToPlay, {
        "How to Play ",
        "Comment jouer ",
        "طريقة اللعب ",
        "Speluitleg ",
        "Spielanleitung ",
        "Come si gioca ",
        "遊び方 ",
        "Jak grać ",
        "Como jogar ",
        "Как играть ",
        "Cómo jugar ",
        "Nasıl Oynanır ",
        "游戏玩法 ",
    }},
    // The world cards show the title over the word for "world" (getWorldText).
    {MessageId::NatureWorldTop, {
        "Forest", "Forêt", "الغابة", "Bos", "Wald", "Foresta", "森林",
        "Las", "Floresta", "Лес", "Bosque", "Orman", "森林",
    }},
    {MessageId::DesertWorldTop, {
        "Desert", "Désert", "الصحراء", "Woestijn", "Wüste", "Deserto", "砂漠",
        "Pustynia", "Deserto", "Пустыня", "Desierto", "Çöl", "沙漠",
    }},
    {MessageId::SnowyWorldTop, {
        "Snowy", "Neige", "الثلج", "Sneeuw", "Schnee", "Neve", "雪",
        "Śnieg", "Neve", "Снег", "Nieve", "Kar", "雪",
    }},
    {MessageId::World, {
        "World", "Monde", "عالم", "Wereld", "Welt", "Mondo", "世界",
        "Świat", "Mundo", "Мир", "Mundo", "Dünyası", "世界",
    }},
    {MessageId::Exit, {
        "Exit", "Quitter", "خروج", "Afsluiten", "Beenden", "Esci", "出口",
        "Wyjście", "Sair", "Выход", "Salir", "Çıkış", "出口",
    }},
    {MessageId::AreYouSure, {
        "Are You Sure .. ?",
        "Êtes-vous sûr .. ?",
        "هل أنت متأكد .. ؟",
        "Weet je het zeker .. ?",
        "Bist du sicher .. ?",
        "Sei sicuro .. ?",
        "本当によろしいですか .. ？",
        "Czy na pewno .. ?",
        "Tem certeza .. ?",
        "Вы уверены .. ?",
        "¿Estás seguro .. ?",
        "Emin misin .. ?",
        "你确定吗 .. ？",
    }},
    {MessageId::RateUs, {
        "Rate Us",
        "Notez-nous",
        "قيّمنا",
        "Beoordeel ons",
        "Bewerte uns",
        "Valutaci",
        "評価する",
        "Oceń nas",
        "Avalie-nos",
        "Оцените нас",
        "Valóranos",
        "Bizi Değerlendir",
        "给我们评分",
    }},
    {MessageId::RateUsDescription, {
        "We hope you're enjoying our game.Will you please take a moment to rate it ..? C'mon help a developer out ... Thanks",
        "Nous espérons que notre jeu vous plaît. Pourriez-vous prendre un instant pour le noter ..? Allez, aidez un développeur ... Merci",
        "نأمل أن تستمتع بلعبتنا. هل يمكنك أن تأخذ لحظة لتقييمها ..؟ هيا، ساعد مطوّرًا ... شكرًا",
        "We hopen dat je van ons spel geniet. Wil je even de tijd nemen om het te beoordelen ..? Kom op, help een ontwikkelaar ... Bedankt",
        "Wir hoffen, dir gefällt unser Spiel. Nimmst du dir kurz Zeit, es zu bewerten ..? Komm schon, hilf einem Entwickler ... Danke",
        "Speriamo che il nostro gioco ti piaccia. Ti va di dedicare un momento a valutarlo ..? Dai, aiuta uno sviluppatore ... Grazie",
        "ゲームを楽しんでいただけていますか。少しだけお時間をいただいて、評価していただけませんか..？開発者を応援してください...ありがとうございます",
        "Mamy nadzieję, że nasza gra Ci się podoba. Czy poświęcisz chwilę, aby ją ocenić ..? No dalej, pomóż twórcy ... Dziękujemy",
        "Esperamos que você esteja gostando do nosso jogo. Pode tirar um momento para avaliá-lo ..? Vamos lá, ajude um desenvolvedor ... Obrigado",
        "Надеемся, вам нравится наша игра. Не могли бы вы уделить минутку и оценить её ..? Ну же, поддержите разработчика ... Спасибо",
        "Esperamos que estés disfrutando de nuestro juego. ¿Te tomarías un momento para valorarlo ..? Vamos, echa una mano a un desarrollador ... Gracias",
        "Oyunumuzdan keyif aldığını umuyoruz. Değerlendirmek için bir dakikanı ayırır mısın ..? Hadi, bir geliştiriciye destek ol ... Teşekkürler",
        "希望你喜欢我们的游戏。能花一点时间给它评个分吗..？来吧，支持一下开发者...谢谢",
    }},
    {MessageId::Okay, {
        "Okay", "D'accord", "حسنًا", "Oké", "Okay", "Va bene", "OK",
        "OK", "Ok", "Хорошо", "Vale", "Tamam", "好的",
    }},
    {MessageId::Later, {
        "Later", "Plus tard", "لاحقًا", "Later", "Später", "Più tardi", "あとで",
        "Później", "Mais tarde", "Позже", "Más tarde", "Sonra", "稍后",
    }},
    {MessageId::WorldLocked, {
        "World Locked",
        "Monde verrouillé",
        "العالم مقفل",
        "Wereld vergrendeld",
        "Welt gesperrt",
        "Mondo bloccato",
        "ワールドがロックされています",
        "Świat zablokowany",
        "Mundo bloqueado",
        "Мир заблокирован",
        "Mundo bloqueado",
        "Dünya Kilitli",
        "世界已锁定",
    }},
    {MessageId::WorldLockedDescription, {
        "Get minimum of 80 stars in Forest World to unlock this world . . .",
        "Obtenez au moins 80 étoiles dans le monde Forêt pour déverrouiller ce monde . . .",
        "اجمع 80 نجمة على الأقل في عالم الغابة لفتح هذا العالم . . .",
        "Verdien minstens 80 sterren in de Boswereld om deze wereld te ontgrendelen . . .",
        "Sammle mindestens 80 Sterne in der Waldwelt, um diese Welt freizuschalten . . .",
        "Ottieni almeno 80 stelle nel mondo della foresta per sbloccare questo mondo . . .",
        "このワールドをアンロックするには、森林ワールドで星を80個以上集めてください . . .",
        "Zdobądź co najmniej 80 gwiazdek w Świecie Lasu, aby odblokować ten świat . . .",
        "Consiga pelo menos 80 estrelas no Mundo da Floresta para desbloquear este mundo . . .",
        "Наберите не менее 80 звёзд в Лесном мире, чтобы открыть этот мир . . .",
        "Consigue al menos 80 estrellas en el Mundo Bosque para desbloquear este mundo . . .",
        "Bu dünyanın kilidini açmak için Orman Dünyası'nda en az 80 yıldız topla . . .",
        "在森林世界中获得至少80颗星星即可解锁此世界 . . .",
    }},
    {MessageId::SnowLockedDescription, {
        "Get minimum of 40 stars in Desert World to unlock this world . . .",
        "Obtenez au moins 40 étoiles dans le monde Désert pour déverrouiller ce monde . . .",
        "اجمع 40 نجمة على الأقل في عالم الصحراء لفتح هذا العالم . . .",
        "Verdien minstens 40 sterren in de Woestijnwereld om deze wereld te ontgrendelen . . .",
        "Sammle mindestens 40 Sterne in der Wüstenwelt, um diese Welt freizuschalten . . .",
        "Ottieni almeno 40 stelle nel mondo del deserto per sbloccare questo mondo . . .",
        "このワールドをアンロックするには、砂漠ワールドで星を40個以上集めてください . . .",
        "Zdobądź co najmniej 40 gwiazdek w Świecie Pustyni, aby odblokować ten świat . . .",
        "Consiga pelo menos 40 estrelas no Mundo do Deserto para desbloquear este mundo . . .",
        "Наберите не менее 40 звёзд в Пустынном мире, чтобы открыть этот мир . . .",
        "Consigue al menos 40 estrellas en el Mundo Desierto para desbloquear este mundo . . .",
        "Bu dünyanın kilidini açmak için Çöl Dünyası'nda en az 40 yıldız topla . . .",
        "在沙漠世界中获得至少40颗星星即可解锁此世界 . . .",
    }},
    {MessageId::ShareCopy, {
        "Copy text", "Copier le texte", "نسخ النص", "Tekst kopiëren", "Text kopieren", "Copia testo",
        "テキストをコピー", "Kopiuj tekst", "Copiar texto", "Копировать текст", "Copiar texto", "Metni kopyala",
        "复制文本",
    }},
    {MessageId::ShareEmail, {
        "E-mail", "E-mail", "البريد الإلكتروني", "E-mail", "E-Mail", "E-mail", "メール", "E-mail", "E-mail",
        "Эл. почта", "Correo", "E-posta", "电子邮件",
    }},
    {MessageId::ShareStorePage, {
        "Store page", "Page de la boutique", "صفحة المتجر", "Winkelpagina", "Store-Seite", "Pagina dello store",
        "ストアページ", "Strona w sklepie", "Página da loja", "Страница в магазине", "Página de la tienda",
        "Mağaza sayfası", "商店页面",
    }},
    {MessageId::ShareCopied, {
        "Copied!", "Copié !", "تم النسخ!", "Gekopieerd!", "Kopiert!", "Copiato!", "コピーしました！", "Skopiowano!",
        "Copiado!", "Скопировано!", "¡Copiado!", "Kopyalandı!", "已复制！",
    }},
    {MessageId::ShopTitle, {
        "Shop", "Boutique", "المتجر", "Winkel", "Shop", "Negozio", "ショップ", "Sklep", "Loja", "Магазин",
        "Tienda", "Mağaza", "商店",
    }},
    {MessageId::ShopBalls, {
        "Balls", "Balles", "الكرات", "Ballen", "Bälle", "Palle", "ボール", "Piłki", "Bolas", "Мячи", "Pelotas",
        "Toplar", "球",
    }},
    {MessageId::ShopCans, {
        "Cans", "Canettes", "العلب", "Blikjes", "Dosen", "Lattine", "缶", "Puszki", "Latas", "Банки", "Latas",
        "Kutular", "易拉罐",
    }},
    {MessageId::ShopSlingshots, {
        "Slingshots", "Lance-pierres", "المقاليع", "Katapulten", "Schleudern", "Fionde", "スリングショット", "Procy",
        "Estilingues", "Рогатки", "Tirachinas", "Sapanlar", "弹弓",
    }},
    {MessageId::ShopLoading, {
        "Loading video...", "Chargement de la vidéo...", "جارٍ تحميل الفيديو...", "Video laden...",
        "Video wird geladen...", "Caricamento video...", "動画を読み込み中...", "Ładowanie filmu...",
        "Carregando vídeo...", "Загрузка видео...", "Cargando vídeo...", "Video yükleniyor...", "正在加载视频...",
    }},
    {MessageId::ShopUnlocked, {
        "Unlocked!", "Débloqué !", "تم الفتح!", "Ontgrendeld!", "Freigeschaltet!", "Sbloccato!", "アンロック！",
        "Odblokowano!", "Desbloqueado!", "Открыто!", "¡Desbloqueado!", "Kilit açıldı!", "已解锁！",
    }},
    {MessageId::ShopFailed, {
        "The video did not finish.\nNothing was unlocked.",
        "La vidéo ne s'est pas terminée.\nRien n'a été débloqué.",
        "لم يكتمل الفيديو.\nلم يُفتح شيء.",
        "De video is niet afgemaakt.\nEr is niets ontgrendeld.",
        "Das Video lief nicht zu Ende.\nNichts wurde freigeschaltet.",
        "Il video non è terminato.\nNon è stato sbloccato nulla.",
        "動画が最後まで再生されませんでした。\n何もアンロックされていません。",
        "Film nie dobiegł końca.\nNic nie zostało odblokowane.",
        "O vídeo não terminou.\nNada foi desbloqueado.",
        "Видео не досмотрено.\nНичего не открыто.",
        "El vídeo no terminó.\nNo se ha desbloqueado nada.",
        "Video bitmedi.\nHiçbir şeyin kilidi açılmadı.",
        "视频未播放完。\n没有解锁任何物品。",
    }},
    {MessageId::Settings, {
        "Settings",
        "Paramètres",
        "الإعدادات",
        "Instellingen",
        "Einstellungen",
        "Impostazioni",
        "設定",
        "Ustawienia",
        "Configurações",
        "Настройки",
        "Ajustes",
        "Ayarlar",
        "设置",
    }},
    {MessageId::MusicVolume, {
        "Music",
        "Musique",
        "الموسيقى",
        "Muziek",
        "Musik",
        "Musica",
        "音楽",
        "Muzyka",
        "Música",
        "Музыка",
        "Música",
        "Müzik",
        "音乐",
    }},
    {MessageId::EffectsVolume, {
        "Sound effects",
        "Effets sonores",
        "المؤثرات الصوتية",
        "Geluidseffecten",
        "Soundeffekte",
        "Effetti sonori",
        "効果音",
        "Efekty dźwiękowe",
        "Efeitos sonoros",
        "Звуковые эффекты",
        "Efectos de sonido",
        "Ses efektleri",
        "音效",
    }},
    {MessageId::Language, {
        "Language",
        "Langue",
        "اللغة",
        "Taal",
        "Sprache",
        "Lingua",
        "言語",
        "Język",
        "Idioma",
        "Язык",
        "Idioma",
        "Dil",
        "语言",
    }},
    {MessageId::SystemLanguageChoice, {
        "System",
        "Système",
        "النظام",
        "Systeem",
        "System",
        "Sistema",
        "システム",
        "Systemowy",
        "Sistema",
        "Системный",
        "Sistema",
        "Sistem",
        "系统",
    }},
    {MessageId::Fullscreen, {
        "Fullscreen",
        "Plein écran",
        "ملء الشاشة",
        "Volledig scherm",
        "Vollbild",
        "Schermo intero",
        "フルスクリーン",
        "Pełny ekran",
        "Tela cheia",
        "Полный экран",
        "Pantalla completa",
        "Tam ekran",
        "全屏",
    }},
    {MessageId::Reminder, {
        "Daily reminder",
        "Rappel quotidien",
        "تذكير يومي",
        "Dagelijkse herinnering",
        "Tägliche Erinnerung",
        "Promemoria giornaliero",
        "毎日のお知らせ",
        "Codzienne przypomnienie",
        "Lembrete diário",
        "Ежедневное напоминание",
        "Recordatorio diario",
        "Günlük hatırlatma",
        "每日提醒",
    }},
}};
// clang-format on

// The table is indexed by `MessageId`: a row out of place would give one message another's text.
constexpr bool rowsInOrder() {
    // Runs in the compiler, for the static_assert below, and costs nothing in the game. The loop
    // covers the size of the array and not the number of rows written out, so rows that were
    // forgotten at the end are visited as well.
    for (std::size_t i = 0; i < kCatalogue.size(); ++i) {
        // The first mismatch decides. If the rows of LevelCleared (0) and LevelFailed (1) were
        // swapped, row 0 would hold id 1 and the check would fail at once. A row that was counted
        // in kMessageCount but not written is zero-filled, so its id is 0, which does not match
        // its index at the end of the table.
        if (static_cast<std::size_t>(kCatalogue[i].id) != i) return false;
    }
    // Reaching this point means that row i holds id i throughout. That also rules out duplicates
    // and gaps: each number below kMessageCount has exactly one row.
    return true;
}
// A wrong order stops the build, which is why message() can index the table directly, without a
// search or a comparison of ids. When a value is inserted in the middle of MessageId, its row has
// to go to the same place in the table; adding it at the end would trip this check.
static_assert(rowsInOrder(), "catalogue rows must follow the order of MessageId");
// The columns are the first thirteen system languages.
static_assert(static_cast<int>(zv::SystemLanguage::English) == 0 &&
                  static_cast<int>(zv::SystemLanguage::Chinese) == 12,
              "the catalogue's columns follow zv::SystemLanguage from English to Chinese");

}  // namespace

// Tells whether a language has a column of its own. The answer comes from the enum number alone,
// so it holds only while the languages with texts come first in zv::SystemLanguage, without gaps.
// A further language needs a new column in every row, a higher kTextLanguageCount and a place
// straight after Chinese.
bool hasTexts(zv::SystemLanguage language) {
    // One comparison covers both ends, because a negative number turns into a huge one when cast
    // to size_t. With thirteen columns, Chinese, number 12, passes and number 13 does not.
    return static_cast<std::size_t>(language) < kTextLanguageCount;
}

// Gives the system language when the catalogue has texts for it, and nullopt otherwise. This keeps
// apart two cases that look alike on screen: a player whose system is in English, and one who sees
// English because there is no column for the system's language. message() makes no such difference
// and falls back silently.
std::optional<zv::SystemLanguage> currentTextLanguage() {
    // Read once and kept, so the language that is tested is the one that is returned.
    const auto language = zv::systemLanguage();
    if (!hasTexts(language)) return std::nullopt;
    return language;
}

// Returns a view of the literal in the table, without copying. The view stays valid for the whole
// run and may be stored. The id must be one of the catalogue's messages: it is used as an array
// index without a range check, so a number cast to MessageId has to be tested by the caller first.
// The language, in contrast, may have any value.
std::string_view message(MessageId id, zv::SystemLanguage language) {
    // Column 0 is English, which the assertion above guarantees. Japanese, number 6, keeps column
    // 6, while a language numbered 20 gets column 0. The test has to come before the indexing,
    // since the array access does not check its bounds.
    const auto column = hasTexts(language) ? static_cast<std::size_t>(language) : 0;
    // The row is chosen first and the column second. LevelFailed in German is row 1, column 4,
    // which reads "Level gescheitert".
    return kCatalogue[static_cast<std::size_t>(id)].text[column];
}

// The entry point for the getters that components call. It asks for the system language in every
// call and keeps nothing, so a change of language affects the next call, while strings already
// returned stay in the old language. Whoever displays a text has to fetch it again to follow the
// change.
std::string localized(MessageId id) {
    // The conversion is spelled out because a string_view does not turn into a std::string
    // implicitly. The caller gets a copy of its own, which it can change without touching the
    // catalogue.
    return std::string(message(id, zv::systemLanguage()));
}

}  // namespace zorvane
