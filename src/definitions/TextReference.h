#pragma once
// Texts of definition files and forms may be references rather than the text
// to show: "%name" stands for the application's text variable `name`, "#name"
// or "#list['key']" for an entry of the user's character set. Callers resolve
// right before they show or use a text.

#include <QString>

class CQVXXmlCharaSet;

// The text to show for `text`: an empty text stays empty; "%name" gives the
// text variable; "#..." (but not "##...") gives the character-set entry or,
// when there is none, the reference in its normalised form; anything else
// comes back unchanged. A variable's value may itself be resolved by the
// application, so references can chain; a chain deeper than a few steps (a
// reference that leads back to itself) resolves to an empty text.
QString ResolveTextReference(const CQVXXmlCharaSet* charset, const QString& text);
