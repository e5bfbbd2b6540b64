// Bounded formatting for the directives the program uses: %c, %s, %d and %ld
// with the flags '-' and '0', a width and a precision, and %%.
#include "platform/runtime.h"

namespace {

// The output so far: bytes beyond the room are counted but not stored.
struct Output {
    char* text;
    int size;
    int length;
};

void put(Output* out, char c)
{
    // The last byte is kept for the terminator: a size of 8 stores at most 7 characters.
    if (out->length < out->size - 1)
        out->text[out->length] = c;
    // Counting goes on past the room, so that print_text can tell a cut text and size its block
    // from the length.
    out->length++;
}

void put_repeated(Output* out, char c, int count)
{
    for (int i = 0; i < count; i++)
        put(out, c);
}

struct Directive {
    bool left_align;
    bool zero_fill;
    int width;
    int precision;      // -1 when none was given
    bool is_long;
};

const char* read_number(const char* p, int* value)
{
    *value = 0;
    while (*p >= '0' && *p <= '9')
        *value = *value * 10 + (*p++ - '0');
    return p;
}

// Leaves p at the conversion letter for the switch in format_text_va: "%-8.3ld" gives left_align,
// width 8, precision 3 and is_long, with p at the 'd'.
const char* read_directive(const char* p, Directive* d)
{
    d->left_align = false;
    d->zero_fill = false;
    for (;; p++) {
        if (*p == '-')
            d->left_align = true;
        else if (*p == '0')
            d->zero_fill = true;
        else
            break;
    }
    p = read_number(p, &d->width);
    d->precision = -1;
    // A dot without digits gives precision 0, which differs from the -1 of no dot.
    if (*p == '.')
        p = read_number(p + 1, &d->precision);
    d->is_long = *p == 'l';
    if (d->is_long)
        p++;
    return p;
}

// body is written after fill bytes up to the width; zero fill goes after the sign.
void put_field(Output* out, const Directive* d, const char* sign, int leading_zeros, const char* body, int body_length)
{
    int sign_length = sign[0] != '\0' ? 1 : 0;
    // For -42 under "%6.3d" this is 6 - 1 - 1 - 2 = 2, so two blanks come before "-042".
    int fill = d->width - sign_length - leading_zeros - body_length;
    if (fill < 0)
        fill = 0;
    if (!d->left_align && !d->zero_fill)
        put_repeated(out, ' ', fill);
    if (sign_length != 0)
        put(out, sign[0]);
    if (!d->left_align && d->zero_fill)
        put_repeated(out, '0', fill);
    put_repeated(out, '0', leading_zeros);
    for (int i = 0; i < body_length; i++)
        put(out, body[i]);
    if (d->left_align)
        put_repeated(out, ' ', fill);
}

void put_text(Output* out, Directive* d, const char* text)
{
    if (text == nullptr)
        text = "(null)";
    int length = 0;
    while (text[length] != '\0' && (d->precision < 0 || length < d->precision))
        length++;
    // Text is padded with blanks even where the directive has the '0' flag.
    d->zero_fill = false;
    put_field(out, d, "", 0, text, length);
}

void put_number(Output* out, Directive* d, long value)
{
    // Digits of the magnitude, computed without negating the most negative value.
    char digits[12];
    int count = 0;
    // Unsigned subtraction wraps, so -2147483648 in a 32-bit long becomes 2147483648, whose ten
    // digits fit the array.
    unsigned long magnitude = value < 0 ? 0ul - (unsigned long)value : (unsigned long)value;
    while (magnitude != 0) {
        digits[count++] = (char)('0' + magnitude % 10);
        magnitude /= 10;
    }
    // The loop gives no digit for 0, so one is added here, unless an explicit precision of 0 asks
    // for an empty body.
    if (count == 0 && d->precision != 0)
        digits[count++] = '0';
    char body[12];
    // The digits were taken lowest first, so they are turned round here.
    for (int i = 0; i < count; i++)
        body[i] = digits[count - 1 - i];
    int leading_zeros = d->precision > count ? d->precision - count : 0;
    // A precision overrides the '0' flag: 42 under "%06.3d" gets three blanks, then "042".
    if (d->precision >= 0)
        d->zero_fill = false;
    put_field(out, d, value < 0 ? "-" : "", leading_zeros, body, count);
}

}

int format_text_va(char* text, int size, const char* format, va_list args)
{
    Output out = { text, size, 0 };
    for (const char* p = format; *p != '\0'; p++) {
        if (*p != '%') {
            put(&out, *p);
            continue;
        }
        Directive d;
        p = read_directive(p + 1, &d);
        char c;
        switch (*p) {
        case 'c':
            c = (char)va_arg(args, int);
            d.zero_fill = false;
            put_field(&out, &d, "", 0, &c, 1);
            break;
        case 's':
            put_text(&out, &d, va_arg(args, const char*));
            break;
        case 'd':
            put_number(&out, &d, d.is_long ? va_arg(args, long) : va_arg(args, int));
            break;
        case '%':
            put(&out, '%');
            break;
        case '\0':
            // Stepping back lets the loop's p++ land on the terminator again, so the loop ends
            // there instead of reading past it.
            p--;    // a lone '%' at the end prints nothing
            break;
        default:
            // An unknown letter takes no argument and loses its flags and width: "%5x" prints
            // "%x".
            put(&out, '%');
            put(&out, *p);
            break;
        }
    }
    // A cut text ends in the buffer's last byte; with size 0 nothing is stored and only the length
    // is returned.
    if (size > 0)
        text[out.length < size ? out.length : size - 1] = '\0';
    return out.length;
}
